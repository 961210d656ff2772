// The file as a whole: its text (UTF-8, or Windows-1252 from older programs), the pairing of
// its BEGIN and END lines, libical's reading and the errors libical marks in what it read.
// Only a file that passes all of it reaches the events.
#include "organiser/agenda/CalendariLettura.h"

#include "base/Cp1252.h"
#include "organiser/agenda/CalendariLibical.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace agenda::ical {

namespace {

[[noreturn]] void nonValido(const QString& motivo)
{
    throw ECalendarioNonValido(motivo);
}

// The file's content lines, each with the number of the line it starts on: folded lines
// joined again (a fold may fall inside a character's bytes), whatever ends the lines (CR LF,
// LF or a lone CR).
struct TRighe
{
    QList<QByteArray> righe;
    QList<qsizetype> numeri;
};

TRighe righeLogiche(const QByteArray& bytes)
{
    TRighe r;
    qsizetype numero = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        qsizetype fine = i;
        while (fine < bytes.size() && bytes[fine] != '\r' && bytes[fine] != '\n')
            ++fine;
        const QByteArray riga = bytes.mid(i, fine - i);
        ++numero;
        if (!riga.isEmpty() && (riga[0] == ' ' || riga[0] == '\t') && !r.righe.isEmpty())
            r.righe.last() += riga.mid(1);
        else {
            r.righe << riga;
            r.numeri << numero;
        }
        i = fine;
        if (i < bytes.size() && bytes[i] == '\r')
            ++i;
        if (i < bytes.size() && bytes[i] == '\n')
            ++i;
    }
    return r;
}

// UTF-8 when every byte says so (a byte order mark aside), otherwise Windows-1252.
QStringList testoDelleRighe(const QList<QByteArray>& righe, bool& windows1252)
{
    QStringList testo;
    testo.reserve(righe.size());
    QStringDecoder utf8(QStringDecoder::Utf8);
    for (const QByteArray& riga : righe)
        testo << utf8(riga);
    if (!utf8.hasError())
        return testo;
    windows1252 = true;
    testo.clear();
    for (const QByteArray& riga : righe)
        testo << cp1252::toUnicode(riga);
    return testo;
}

// A text from the file, short enough to read in a message.
QString breve(QString testo)
{
    testo = testo.simplified();
    if (testo.size() > 60)
        testo = testo.left(57) + QStringLiteral("...");
    return testo;
}

QString citazione(const QString& testo)
{
    return QStringLiteral("\"") + breve(testo) + QStringLiteral("\"");
}

// Every content line must sit inside a VCALENDAR, and every BEGIN must be closed by the END of
// the same name, in order. libical is lenient about both: a truncated file or a stray END would
// otherwise read as a shorter calendar. Gives how many components the file opens.
int controllaStruttura(const QStringList& righe, const QList<qsizetype>& numeri)
{
    static const QRegularExpression fineNome(QStringLiteral("[;:]"));
    static const QRegularExpression inizioFine(QStringLiteral("^(BEGIN|END):"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList aperti;
    int componenti = 0;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const QString& riga = righe[i];
        const qsizetype numero = numeri[i];
        if (riga.trimmed().isEmpty())
            continue;
        const QString nome = riga.left(riga.indexOf(fineNome)).trimmed().toUpper();
        const bool begin = nome == QLatin1String("BEGIN");
        if ((begin || nome == QLatin1String("END")) && !inizioFine.match(riga).hasMatch())
            nonValido(QStringLiteral("alla riga %1, %2 scritto in modo non valido")
                          .arg(numero)
                          .arg(nome));
        const QString valore = riga.mid(riga.indexOf(u':') + 1).trimmed().toUpper();
        if (begin) {
            if (aperti.isEmpty() && valore != QLatin1String("VCALENDAR"))
                nonValido(QStringLiteral("il file non è un calendario iCalendar (manca "
                                         "BEGIN:VCALENDAR)"));
            aperti << valore;
            ++componenti;
        } else if (nome == QLatin1String("END")) {
            if (aperti.isEmpty())
                nonValido(QStringLiteral("alla riga %1, END:%2 non chiude nulla")
                              .arg(numero)
                              .arg(breve(valore)));
            if (aperti.last() != valore)
                nonValido(QStringLiteral("alla riga %1, END:%2 dove andava END:%3")
                              .arg(numero)
                              .arg(breve(valore), breve(aperti.last())));
            aperti.removeLast();
        } else if (aperti.isEmpty()) {
            nonValido(
                componenti > 0
                    ? QStringLiteral("alla riga %1, testo dopo la fine del calendario").arg(numero)
                    : QStringLiteral("il file non è un calendario iCalendar (manca "
                                     "BEGIN:VCALENDAR)"));
        }
    }
    if (!aperti.isEmpty())
        nonValido(QStringLiteral("il file è incompleto: manca END:%1").arg(breve(aperti.last())));
    if (componenti == 0)
        nonValido(QStringLiteral("il file è vuoto"));
    return componenti;
}

// The components libical made, its own root aside.
int contaComponenti(icalcomponent* componente)
{
    int n = icalcomponent_isa(componente) == ICAL_XROOT_COMPONENT ? 0 : 1;
    for (icalcomponent* c = icalcomponent_get_first_component(componente, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(componente, ICAL_ANY_COMPONENT))
        n += contaComponenti(c);
    return n;
}

// An empty value is a valid text; libical drops such a property with an error all the same,
// and programs write "DESCRIPTION:" for an event without description.
bool testoVuoto(const QString& nomeProprieta)
{
    const QByteArray nome = nomeProprieta.toUtf8();
    const icalproperty_kind tipo = icalproperty_string_to_kind(nome.constData());
    if (tipo == ICAL_X_PROPERTY || nomeProprieta.startsWith(QLatin1String("X-")))
        return true;
    return tipo != ICAL_NO_PROPERTY && icalproperty_kind_to_value_kind(tipo) == ICAL_TEXT_VALUE;
}

// What an error libical marked means for the user, or nothing for one that changes nothing
// (an empty text, a property whose name libical does not know, which the standard says to
// pass over).
std::optional<QString> motivoErrore(icalproperty* errore)
{
    const QString testo = QString::fromUtf8(icalproperty_get_xlicerror(errore));
    icalparameter* parametro =
        icalproperty_get_first_parameter(errore, ICAL_XLICERRORTYPE_PARAMETER);
    const icalparameter_xlicerrortype tipo =
        parametro ? icalparameter_get_xlicerrortype(parametro) : ICAL_XLICERRORTYPE_NONE;

    static const QRegularExpression vuoto(QStringLiteral("^No value for (\\S+) property"));
    static const QRegularExpression nomeIgnoto(
        QStringLiteral("^Parse error in property name: ([A-Za-z0-9-]+)$"));
    static const QRegularExpression proprieta(QStringLiteral("(?:in|for) (\\S+) property"));
    if (const auto m = vuoto.match(testo); m.hasMatch() && testoVuoto(m.captured(1)))
        return std::nullopt;
    if (nomeIgnoto.match(testo.trimmed()).hasMatch())
        return std::nullopt;

    const qsizetype dueP = testo.lastIndexOf(QStringLiteral(": "));
    const QString dettaglio = dueP < 0 ? QString() : testo.mid(dueP + 2).trimmed();
    const QString conDettaglio =
        dettaglio.isEmpty() ? QString() : QStringLiteral(" ") + citazione(dettaglio);
    const auto m = proprieta.match(testo);
    const QString nella =
        m.hasMatch() ? QStringLiteral(" nella proprietà ") + m.captured(1) : QString();
    switch (tipo) {
    case ICAL_XLICERRORTYPE_VALUEPARSEERROR:
        return QStringLiteral("valore non valido") + nella + conDettaglio;
    case ICAL_XLICERRORTYPE_PROPERTYPARSEERROR:
        return QStringLiteral("proprietà non valida") + conDettaglio;
    case ICAL_XLICERRORTYPE_PARAMETERNAMEPARSEERROR:
    case ICAL_XLICERRORTYPE_PARAMETERVALUEPARSEERROR:
        return QStringLiteral("parametro non valido") + nella + conDettaglio;
    case ICAL_XLICERRORTYPE_COMPONENTPARSEERROR:
        return QStringLiteral("riga non valida") + conDettaglio;
    default:
        return QStringLiteral("contenuto non valido") + conDettaglio;
    }
}

// The first error that matters in the component or below it.
void controllaErrori(icalcomponent* componente)
{
    for (icalproperty* p = icalcomponent_get_first_property(componente, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(componente, ICAL_XLICERROR_PROPERTY))
        if (const auto motivo = motivoErrore(p))
            nonValido(*motivo);
    for (icalcomponent* c = icalcomponent_get_first_component(componente, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(componente, ICAL_ANY_COMPONENT))
        controllaErrori(c);
}

// libical works out a zone's changes from their first year on, one repetition of the rule at a
// time: a rule repeating within a month would take it years, and no zone changes that often.
void controllaZone(icalcomponent* calendario)
{
    for (icalcomponent* z = icalcomponent_get_first_component(calendario, ICAL_VTIMEZONE_COMPONENT);
         z; z = icalcomponent_get_next_component(calendario, ICAL_VTIMEZONE_COMPONENT))
        for (icalcomponent* c = icalcomponent_get_first_component(z, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(z, ICAL_ANY_COMPONENT))
            for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
                 p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
                const icalrecurrencetype regola = icalproperty_get_rrule(p);
                if (regola.freq != ICAL_NO_RECURRENCE && regola.freq < ICAL_MONTHLY_RECURRENCE) {
                    icalproperty* tzid = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
                    nonValido(
                        QStringLiteral("il fuso orario %1 cambia ora più di una volta al "
                                       "mese")
                            .arg(citazione(tzid ? QString::fromUtf8(icalproperty_get_tzid(tzid))
                                                : QString())));
                }
            }
}

} // namespace

TLettura leggiCalendario(const QByteArray& bytes, const TPeriodo& periodo)
{
    // libical reads up to the first zero byte: what follows would be lost without a word.
    if (bytes.contains('\0'))
        nonValido(QStringLiteral("il file contiene byte nulli: non è un file di testo"));
    // A build of libical may stop the program on the first error it meets; a user's file
    // must not.
    icalerror_set_errors_are_fatal(0);
    TLettura lettura;
    const TRighe righe = righeLogiche(bytes);
    const QStringList testo = testoDelleRighe(righe.righe, lettura.windows1252);
    const int componenti = controllaStruttura(testo, righe.numeri);

    // libical gets the lines unfolded already, in UTF-8.
    const QByteArray utf8 = testo.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    const TComponente radice(icalparser_parse_string(utf8.constData()));
    if (!radice)
        nonValido(QStringLiteral("il file non è un calendario iCalendar"));
    controllaErrori(radice.get());
    // Where libical reads the nesting otherwise than the lines say, some of the file would be
    // lost without a word.
    if (contaComponenti(radice.get()) != componenti)
        nonValido(QStringLiteral("la struttura dei componenti del file non è valida"));

    // Several calendars in one file come under one root of libical's own.
    std::vector<icalcomponent*> calendari;
    if (icalcomponent_isa(radice.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendari.push_back(radice.get());
    } else {
        for (icalcomponent* c =
                 icalcomponent_get_first_component(radice.get(), ICAL_VCALENDAR_COMPONENT);
             c; c = icalcomponent_get_next_component(radice.get(), ICAL_VCALENDAR_COMPONENT))
            calendari.push_back(c);
    }
    if (calendari.empty())
        nonValido(QStringLiteral("il file non è un calendario iCalendar"));
    for (icalcomponent* calendario : calendari)
        controllaZone(calendario);
    for (icalcomponent* calendario : calendari)
        leggiEventi(calendario, periodo, lettura);
    return lettura;
}

QString adattaTesto(const QString& testo, int byteMassimi, TAdattamento& adattamento)
{
    QString adattato = cp1252::withReplacements(testo, adattamento.sostituiti);
    if (adattato.size() > byteMassimi) {
        adattato.truncate(byteMassimi);
        ++adattamento.troncati;
    }
    return adattato;
}

} // namespace agenda::ical
