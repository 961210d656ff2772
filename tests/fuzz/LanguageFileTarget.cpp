// fuzz_languagefile: the reader of the language files that users put in Langs/. Whatever its
// bytes, a file gives each name of a line (up to its first "=", letter case aside) the value of
// the first line naming it, and nothing else; the entries written out as a file of their own
// read back the same; a drop-down list's entries written out give back the value up to its
// last "$".

#include "base/Cp1252.h"
#include "base/TestiLingua.h"
#include "tests/fuzz/FuzzTarget.h"

#include <QHash>

namespace {

// The lines of the text: each ends at a CR, an LF or a CR LF.
QStringList righe(const QString& testo)
{
    QStringList elenco;
    QString riga;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (c != u'\r' && c != u'\n') {
            riga += c;
            continue;
        }
        if (c == u'\r' && i + 1 < testo.size() && testo[i + 1] == u'\n')
            ++i;
        elenco << riga;
        riga.clear();
    }
    if (!riga.isEmpty())
        elenco << riga;
    return elenco;
}

CheckOutcome checkLanguageFile(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const TTestiLingua testi = TTestiLingua::daByte(bytes);

    // The first line of each name, in the file's order.
    QHash<QString, bool> visti;
    QStringList voci;
    for (const QString& riga : righe(cp1252::toUnicode(bytes))) {
        const qsizetype uguale = riga.indexOf(u'=');
        if (uguale < 0)
            continue;
        const QString nome = riga.left(uguale);
        if (visti.contains(nome.toCaseFolded()))
            continue;
        visti.insert(nome.toCaseFolded(), true);
        voci << riga;
        const QString valore = riga.mid(uguale + 1);
        if (testi.valore(nome) != valore || testi.valore(nome.toLower()) != valore)
            finding("a name does not give the value of its first line");
        const QStringList elementi = TTestiLingua::vociDaValore(valore);
        if (TTestiLingua::valoreVoci(elementi) != valore.left(valore.lastIndexOf(u'$') + 1))
            finding("a list's entries written out differ from the value read");
    }
    if (testi.size() != voci.size())
        finding("the file gives names that no line holds");

    const TTestiLingua riletti = TTestiLingua::daByte(TTestiLingua::inByte(voci));
    if (riletti.size() != testi.size())
        finding("the entries written out read back as another number");
    for (const QString& riga : voci) {
        const QString nome = riga.left(riga.indexOf(u'='));
        if (riletti.valore(nome) != testi.valore(nome))
            finding("an entry written out reads back otherwise");
    }
    CheckOutcome outcome;
    outcome.loaded = true;
    return outcome;
}

std::vector<SeedFile> seeds()
{
    return {
        {QStringLiteral("english.lng"),
         "FormMainTarvo.CaptionCalendario.Caption=Calendar\r\n"
         "FormMainTarvo.BtnStampa.Hint=Prints the appointments of the selected day.\r\n"
         "FormMainTarvo.EditImportanza.Items=Normal$Important$Urgent$\r\n"
         "FormImpostazioniMail.EditOggetto.Items=Time and subject$Time and description$$\r\n"},
        {QStringLiteral("line-ends.lng"),
         "F.A.Caption=uno\rF.B.Caption=due\nF.C.Caption=tre\r\n\r\n\nF.D.Hint=quattro"},
        {QStringLiteral("lookups.lng"),
         "F.A.Caption=Primo\r\nf.a.CAPTION=Secondo\r\nSenza uguale\r\n=vuoto\r\n"
         "F.B.Hint=a=b==c\r\nF.C.Items=$$x$coda\r\n"},
        {QStringLiteral("windows-1252.lng"),
         "FormNuovaRubrica.Label1.Caption=Citt\xe0 \x80\r\nF.\xc8.Hint=Perch\xe9\r\n"},
    };
}

} // namespace

const ReplayTarget& fuzzTarget()
{
    static const ReplayTarget target{"fuzz_languagefile", checkLanguageFile, seeds()};
    return target;
}
