/*
 * Turns the bytes of a report template into a ReportTemplate, or throws EReportError with a
 * message naming the line. The bytes are size- and NUL-checked, decoded as UTF-8 or else
 * Windows-1252, and split into lines. tokenize turns each line into bare words, key=value pairs
 * and quoted strings. Parser dispatches each line on its first word: "fascia" opens a band that
 * collects testo, linea and riquadro elements until "fine", while page, margins, font and data
 * lines set template-wide values. After the last line, check tests what needs the whole template.
 */
#include "platform/ReportTemplate.h"

#include "base/Cp1252.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <cmath>
#include <optional>

namespace platform {

namespace {

// Bounds that keep a damaged or hostile template from asking for absurd work.
constexpr qsizetype MaxTemplateBytes = 1 << 20;
// Counted over all bands together, not per band.
constexpr std::size_t MaxElements = 2000;
constexpr double MaxMillimetres = 2000;

// For example, grassetto gives only a key; x=10 gives key "x", value "10" and hasValue; "Totale"
// on its own gives quoted with that text as value.
struct Token
{
    QString key;   // a word, or the key of key=value
    QString value; // the value of key=value, or the text of a quoted string
    bool hasValue = false;
    bool quoted = false; // a quoted string on its own
};

[[noreturn]] void fail(int line, const QString& what)
{
    // Every parse error is prefixed with "riga N: ", using the 1-based line number.
    throw EReportError(QStringLiteral("riga %1: %2").arg(line).arg(what));
}

// On return, i points just past the closing quote. A backslash takes the next character literally,
// except that \n becomes a newline, so "a\"b" yields a"b. Reaching the line's end without a
// closing quote fails.
QString readQuoted(const QString& text, qsizetype& i, int line)
{
    // text[i] is the opening quote.
    QString out;
    for (++i; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            ++i;
            return out;
        }
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar next = text[++i];
            out += next == u'n' ? QChar(u'\n') : next;
            continue;
        }
        out += c;
    }
    fail(line, QStringLiteral("le virgolette non sono chiuse"));
}

std::vector<Token> tokenize(const QString& text, int line)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        // A # only starts a comment at the start of a token; after = it is part of the value,
        // which is how colours such as colore=#rrggbb get through.
        if (text[i] == u'#')
            break; // a comment to the end of the line
        Token t;
        if (text[i] == u'"') {
            t.quoted = true;
            t.value = readQuoted(text, i, line);
        } else {
            // A word stops at a space, at = or at a quote; a key may be empty when a token starts
            // with =.
            while (i < text.size() && !text[i].isSpace() && text[i] != u'=' && text[i] != u'"')
                t.key += text[i++];
            if (i < text.size() && text[i] == u'=') {
                t.hasValue = true;
                ++i;
                if (i < text.size() && text[i] == u'"')
                    t.value = readQuoted(text, i, line);
                else
                    while (i < text.size() && !text[i].isSpace())
                        t.value += text[i++];
            } else if (i < text.size() && text[i] == u'"') {
                // A word followed directly by a quote, as in titolo"A", is rejected rather than
                // split into two tokens.
                fail(line, QStringLiteral("manca uno spazio prima delle virgolette"));
            }
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

double number(const QString& text, int line, double low, double high, const QString& what)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        fail(line, QStringLiteral("\"%1\" non è un numero (%2)").arg(text, what));
    if (v < low || v > high)
        fail(line, QStringLiteral("%1 deve stare tra %2 e %3, non %4")
                       .arg(what)
                       .arg(low)
                       .arg(high)
                       .arg(text));
    return v;
}

QColor colour(const QString& text, int line)
{
    // Only #rgb and #rrggbb pass, so colour names that QColor would accept still fail here.
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6})$"));
    if (!hex.match(text).hasMatch())
        fail(line, QStringLiteral("\"%1\" non è un colore: si scrive #rrggbb").arg(text));
    return QColor(text);
}

const QString& ownValues(int i)
{
    static const QString names[] = {QStringLiteral("@Pagina"), QStringLiteral("@Pagine"),
                                    QStringLiteral("@Oggi"), QStringLiteral("@Riga"),
                                    QStringLiteral("@Righe")};
    // Index 0 to 4; isReportOwnValue walks exactly these five names.
    return names[i];
}

// Splits a text into plain parts and field parts. "[[" gives a literal "[", while a lone "]" stays
// plain. A field's name is trimmed, and its format is everything after the first colon, untrimmed,
// so "[ora:hh:mm]" is field "ora" with format "hh:mm", and "Data: [data]" is the plain part "Data:
// " followed by field "data".
std::vector<ReportTextPart> parseText(const QString& text, int line)
{
    std::vector<ReportTextPart> parts;
    QString plain;
    const auto flush = [&] {
        // Adjacent plain characters collect into one part, and an empty run is never stored.
        if (!plain.isEmpty())
            parts.push_back({false, std::exchange(plain, QString()), QString()});
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'[') {
            plain += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'[') {
            plain += u'[';
            ++i;
            continue;
        }
        const qsizetype end = text.indexOf(u']', i + 1);
        if (end < 0)
            fail(line, QStringLiteral("la parentesi quadra aperta non è chiusa"));
        const QString inside = text.mid(i + 1, end - i - 1);
        const qsizetype colon = inside.indexOf(u':');
        const QString name = (colon < 0 ? inside : inside.left(colon)).trimmed();
        static const QRegularExpression valid(QStringLiteral("^@?[A-Za-z_][A-Za-z0-9_]*$"));
        if (!valid.match(name).hasMatch())
            fail(line, QStringLiteral("\"[%1]\" non è il nome di un campo").arg(inside));
        // A name with @ must be one of the report's own values; other names are left to the value
        // source at layout time.
        if (name.startsWith(u'@') && !isReportOwnValue(name))
            fail(line, QStringLiteral("valore sconosciuto \"%1\"").arg(name));
        flush();
        parts.push_back({true, name, colon < 0 ? QString() : inside.mid(colon + 1)});
        i = end;
    }
    flush();
    return parts;
}

std::optional<ReportBandKind> bandKind(const QString& word)
{
    static const std::pair<const char*, ReportBandKind> kinds[] = {
        {"titolo", ReportBandKind::Title},      {"intestazione", ReportBandKind::Header},
        {"riga", ReportBandKind::Detail},       {"vuota", ReportBandKind::Empty},
        {"riepilogo", ReportBandKind::Summary}, {"piede", ReportBandKind::Footer}};
    for (const auto& [name, kind] : kinds)
        if (word == QLatin1String(name))
            return kind;
    return std::nullopt;
}

class Parser
{
public:
    ReportTemplate run(const QString& text)
    {
        const QStringList lines = text.split(u'\n');
        for (qsizetype n = 0; n < lines.size(); ++n) {
            m_line = int(n) + 1;
            std::vector<Token> tokens = tokenize(lines[n], m_line);
            if (!tokens.empty())
                statement(tokens);
        }
        if (m_band)
            fail(m_band->line, QStringLiteral("la fascia non termina con \"fine\""));
        check();
        return std::move(m_template);
    }

private:
    // The first token must be a bare word. Inside a band only fine and the three element keywords
    // are allowed, so bands cannot nest, because a second fascia falls into the error branch.
    // Outside a band the page-level keywords apply, and a later pagina, margini, carattere or dati
    // replaces an earlier one.
    void statement(std::vector<Token>& t)
    {
        const Token& head = t.front();
        if (head.quoted || head.hasValue)
            fail(m_line, QStringLiteral("una riga comincia con una parola chiave"));
        const QString& word = head.key;
        if (m_band) {
            if (word == QLatin1String("fine")) {
                onlyWords(t, 1);
                m_band = nullptr;
            } else if (word == QLatin1String("testo")) {
                element(t, ReportElementKind::Text);
            } else if (word == QLatin1String("linea")) {
                element(t, ReportElementKind::Line);
            } else if (word == QLatin1String("riquadro")) {
                element(t, ReportElementKind::Box);
            } else {
                fail(m_line, QStringLiteral("\"%1\" non si usa dentro una fascia").arg(word));
            }
            return;
        }
        if (word == QLatin1String("pagina"))
            page(t);
        else if (word == QLatin1String("margini"))
            margins(t);
        else if (word == QLatin1String("testo") || word == QLatin1String("linea") ||
                 word == QLatin1String("riquadro"))
            fail(m_line, QStringLiteral("\"%1\" si usa dentro una fascia").arg(word));
        else if (word == QLatin1String("carattere"))
            font(t);
        else if (word == QLatin1String("dati")) {
            onlyWords(t, 2);
            m_template.dataSet = t[1].key;
        } else if (word == QLatin1String("fascia"))
            band(t);
        else
            fail(m_line, QStringLiteral("parola chiave sconosciuta \"%1\"").arg(word));
    }

    void onlyWords(const std::vector<Token>& t, std::size_t count)
    {
        // The count includes the keyword itself, so dati takes exactly one more bare, non-empty
        // word.
        if (t.size() != count)
            fail(m_line, QStringLiteral("\"%1\" vuole %2 parole").arg(t.front().key).arg(count));
        for (const Token& token : t)
            if (token.quoted || token.hasValue || token.key.isEmpty())
                fail(m_line, QStringLiteral("\"%1\" vuole solo parole").arg(t.front().key));
    }

    void page(const std::vector<Token>& t)
    {
        if (t.size() < 2 || t.size() > 3)
            fail(m_line, QStringLiteral("si scrive \"pagina A4 verticale\""));
        static const std::pair<const char*, QSizeF> sizes[] = {{"A3", {297, 420}},
                                                               {"A4", {210, 297}},
                                                               {"A5", {148, 210}},
                                                               {"Letter", {215.9, 279.4}},
                                                               {"Legal", {215.9, 355.6}}};
        std::optional<QSizeF> size;
        for (const auto& [name, s] : sizes)
            if (t[1].key == QLatin1String(name))
                size = s;
        // A size that is not a named size is WxH in millimetres, each side 50 to MaxMillimetres,
        // for example 210x297.
        if (!size) {
            const QStringList wh = t[1].key.split(u'x');
            if (wh.size() != 2)
                fail(m_line, QStringLiteral("formato di pagina sconosciuto \"%1\"").arg(t[1].key));
            size = QSizeF(number(wh[0], m_line, 50, MaxMillimetres, QStringLiteral("la larghezza")),
                          number(wh[1], m_line, 50, MaxMillimetres, QStringLiteral("l'altezza")));
        }
        if (t.size() == 3) {
            // orizzontale swaps the sides, so A4 becomes 297 by 210; verticale or no third word
            // keeps the size as listed.
            if (t[2].key == QLatin1String("orizzontale"))
                size = size->transposed();
            else if (t[2].key != QLatin1String("verticale"))
                fail(m_line, QStringLiteral("la pagina è \"verticale\" o \"orizzontale\""));
        }
        m_template.pageSize = *size;
        m_pageLine = m_line;
    }

    void margins(const std::vector<Token>& t)
    {
        std::vector<double> v;
        for (std::size_t i = 1; i < t.size(); ++i)
            v.push_back(number(t[i].key, m_line, 0, MaxMillimetres, QStringLiteral("un margine")));
        // As in CSS, one value applies to all sides, two mean top/bottom then right/left, and four
        // mean top, right, bottom, left; none or three values fail. QMarginsF takes left, top,
        // right, bottom, hence the reordering, so "margini 10 15" gives top 10, right 15, bottom
        // 10, left 15.
        if (v.size() == 1)
            v = {v[0], v[0], v[0], v[0]};
        else if (v.size() == 2)
            v = {v[0], v[1], v[0], v[1]};
        else if (v.size() != 4)
            fail(m_line, QStringLiteral("si scrive \"margini sopra destra sotto sinistra\""));
        m_template.margins = QMarginsF(v[3], v[0], v[1], v[2]);
        m_pageLine = m_line;
    }

    void font(const std::vector<Token>& t)
    {
        if (t.size() != 3 || !t[1].quoted)
            fail(m_line, QStringLiteral("si scrive carattere \"DejaVu Sans\" 10"));
        m_template.fontFamily = t[1].value;
        m_template.fontSize = number(t[2].key, m_line, 4, 144, QStringLiteral("la dimensione"));
    }

    void band(const std::vector<Token>& t)
    {
        if (t.size() < 2 || t[1].hasValue || t[1].quoted)
            fail(m_line, QStringLiteral("si scrive \"fascia riga\""));
        const std::optional<ReportBandKind> kind = bandKind(t[1].key);
        if (!kind)
            fail(m_line, QStringLiteral("fascia sconosciuta \"%1\"").arg(t[1].key));
        // Each band kind may appear only once in a template.
        if (m_template.band(*kind))
            fail(m_line, QStringLiteral("la fascia \"%1\" c'è già").arg(t[1].key));
        ReportBand b;
        b.kind = *kind;
        b.line = m_line;
        for (std::size_t i = 2; i < t.size(); ++i) {
            const Token& a = t[i];
            // Band options must be key=value pairs; a bare word or an unknown key fails.
            if (a.key == QLatin1String("altezza") && a.hasValue)
                b.height = number(a.value, m_line, 0, MaxMillimetres, QStringLiteral("l'altezza"));
            else if (a.key == QLatin1String("spazio") && a.hasValue)
                b.padding = number(a.value, m_line, 0, 100, QStringLiteral("lo spazio"));
            else if (a.key == QLatin1String("alterna") && a.hasValue)
                b.alternateBackground = colour(a.value, m_line);
            else if (a.key == QLatin1String("separatore") && a.hasValue)
                b.separator = colour(a.value, m_line);
            else
                fail(m_line, QStringLiteral("la fascia non ha \"%1\"").arg(a.key));
        }
        m_template.bands.push_back(std::move(b));
        // The pointer into bands stays valid because no other band is pushed while this one is
        // open: fascia is refused until fine clears m_band.
        m_band = &m_template.bands.back();
    }

    void element(const std::vector<Token>& t, ReportElementKind kind)
    {
        // The limit is checked before any parsing, so the element that goes over the limit fails.
        if (++m_elements > MaxElements)
            fail(m_line, QStringLiteral("troppi elementi"));
        ReportElement e;
        e.kind = kind;
        e.line = m_line;
        bool hasText = false;
        for (std::size_t i = 1; i < t.size(); ++i) {
            const Token& a = t[i];
            if (a.quoted) {
                // Only testo takes a quoted string, and only one.
                if (kind != ReportElementKind::Text || hasText)
                    fail(m_line, QStringLiteral("un testo di troppo"));
                e.parts = parseText(a.value, m_line);
                hasText = true;
            } else if (a.hasValue) {
                attribute(e, a);
            } else {
                flag(e, a.key);
            }
        }
        if (kind == ReportElementKind::Text && !hasText)
            fail(m_line, QStringLiteral("manca il testo tra virgolette"));
        // A text or box needs a positive width (larghezza=0 fails too), while a line may go
        // without one.
        if (kind != ReportElementKind::Line && e.width <= 0)
            fail(m_line, QStringLiteral("manca la larghezza"));
        m_band->elements.push_back(std::move(e));
    }

    void attribute(ReportElement& e, const Token& a)
    {
        const QString& k = a.key;
        const auto mm = [&](const QString& what) {
            return number(a.value, m_line, 0, MaxMillimetres, what);
        };
        if (k == QLatin1String("x"))
            e.x = mm(QStringLiteral("x"));
        else if (k == QLatin1String("y")) {
            // A leading + marks y as an offset from the previous element, so y=+2 sets
            // yAfterPrevious and y to 2.
            e.yAfterPrevious = a.value.startsWith(u'+');
            e.y = number(e.yAfterPrevious ? a.value.mid(1) : a.value, m_line, 0, MaxMillimetres,
                         QStringLiteral("y"));
        } else if (k == QLatin1String("larghezza"))
            e.width = mm(QStringLiteral("la larghezza"));
        else if (k == QLatin1String("altezza"))
            e.height = mm(QStringLiteral("l'altezza"));
        else if (k == QLatin1String("dimensione") && e.kind == ReportElementKind::Text)
            e.fontSize = number(a.value, m_line, 4, 144, QStringLiteral("la dimensione"));
        else if (k == QLatin1String("carattere") && e.kind == ReportElementKind::Text)
            e.fontFamily = a.value;
        else if (k == QLatin1String("colore"))
            e.color = colour(a.value, m_line);
        else if (k == QLatin1String("sfondo") && e.kind != ReportElementKind::Line)
            e.background = colour(a.value, m_line);
        else if (k == QLatin1String("spessore") && e.kind != ReportElementKind::Text)
            e.thickness = number(a.value, m_line, 0, 20, QStringLiteral("lo spessore"));
        else if (k == QLatin1String("allinea") && e.kind == ReportElementKind::Text) {
            if (a.value == QLatin1String("sinistra"))
                e.alignment = Qt::AlignLeft;
            else if (a.value == QLatin1String("centro"))
                e.alignment = Qt::AlignHCenter;
            else if (a.value == QLatin1String("destra"))
                e.alignment = Qt::AlignRight;
            else
                fail(m_line, QStringLiteral("si allinea a \"sinistra\", \"centro\" o \"destra\""));
        } else
            fail(m_line, QStringLiteral("l'elemento non ha \"%1\"").arg(k));
    }

    void flag(ReportElement& e, const QString& word)
    {
        // Every flag applies to text elements only.
        const bool text = e.kind == ReportElementKind::Text;
        if (text && word == QLatin1String("grassetto"))
            e.bold = true;
        else if (text && word == QLatin1String("corsivo"))
            e.italic = true;
        else if (text && word == QLatin1String("a_capo"))
            e.wrap = true;
        else if (text && word == QLatin1String("salta_righe_vuote"))
            e.skipEmptyLines = true;
        else if (text && word == QLatin1String("maiuscola"))
            e.capitalize = true;
        else
            fail(m_line, QStringLiteral("l'elemento non ha \"%1\"").arg(word));
    }

    // What only the whole template shows: the page leaves room, and every element fits
    // between the margins.
    void check()
    {
        const ReportTemplate& r = m_template;
        if (r.dataSet.isEmpty())
            throw EReportError(QStringLiteral("manca \"dati\" con il nome dei dati da stampare"));
        const double bodyHeight = r.pageSize.height() - r.margins.top() - r.margins.bottom();
        // The body must be at least 10 mm each way; the error points at the last pagina or margini
        // line.
        if (r.bodyWidth() < 10 || bodyHeight < 10)
            fail(m_pageLine, QStringLiteral("i margini non lasciano spazio sulla pagina"));
        double fixed = 0;
        for (const ReportBand& b : r.bands) {
            // The 0.01 mm tolerance absorbs rounding. For example, with a 180 mm body, x=150 and
            // larghezza=31 fails with "1.0 mm oltre".
            for (const ReportElement& e : b.elements)
                if (e.x + e.width > r.bodyWidth() + 0.01)
                    fail(e.line, QStringLiteral("l'elemento esce dal margine destro (%1 mm oltre)")
                                     .arg(e.x + e.width - r.bodyWidth(), 0, 'f', 1));
            if (b.kind == ReportBandKind::Header || b.kind == ReportBandKind::Footer) {
                // Header and footer heights are summed in band order, so the error names the band
                // whose height pushes the total past half the body height.
                fixed += b.height;
                if (fixed > bodyHeight / 2)
                    fail(b.line,
                         QStringLiteral("intestazione e piede occupano più di mezza pagina"));
            }
        }
    }

    ReportTemplate m_template;
    ReportBand* m_band = nullptr;
    std::size_t m_elements = 0;
    int m_line = 0;
    int m_pageLine = 0; // where the page or its margins were last set
};

QString decode(const QByteArray& bytes)
{
    // Stateless decoding lets hasError report any invalid UTF-8 sequence found in this one call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // A template saved by an editor that does not write UTF-8 is the Windows encoding.
    if (utf8.hasError())
        text = cp1252::toUnicode(bytes);
    // A leading byte order mark is dropped so it cannot become part of the first word.
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    // Turning CRLF into LF keeps the split in run from leaving a carriage return at each line end.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

const ReportBand* ReportTemplate::band(ReportBandKind kind) const
{
    // Returns the first band of that kind; the parser allows at most one per kind.
    for (const ReportBand& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

bool isReportOwnValue(const QString& name)
{
    for (int i = 0; i < 5; ++i)
        if (name == ownValues(i))
            return true;
    return false;
}

ReportTemplate parseReportTemplate(const QByteArray& text)
{
    // Both checks run on the raw bytes before decoding, and 1 << 20 is 1,048,576 bytes.
    if (text.size() > MaxTemplateBytes)
        throw EReportError(QStringLiteral("il file è troppo grande per un modello di stampa"));
    if (text.contains('\0'))
        throw EReportError(QStringLiteral("non è un file di testo"));
    // A fresh Parser is used for each call, since run moves its template out.
    return Parser().run(decode(text));
}

} // namespace platform
