/*
 * Keeps out of stored fields any character that Windows-1252 cannot hold. Each field is marked
 * with a property that eCampoArchiviato reads. A line edit is checked on every user edit, and a
 * plain text edit on every insertion into its document. The refused characters are removed, the
 * cursor is put back where it belongs and a tooltip lists what was refused.
 */
#include "platform/CampoArchiviato.h"

#include "base/Cp1252.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>
#include <memory>

namespace {

constexpr const char* Proprieta = "campoArchiviato";

// The characters of the text that Windows-1252 cannot hold, each once, in order (a pair of
// surrogates counts as one).
QString nonArchiviabili(QStringView testo)
{
    // A surrogate pair is taken whole and its low half skipped. Each refused character is kept
    // only once, so "a😀b😀" yields a single "😀".
    QString rifiutati;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (cp1252::holds(testo[i]))
            continue;
        const qsizetype lunghezza =
            testo[i].isHighSurrogate() && i + 1 < testo.size() && testo[i + 1].isLowSurrogate() ? 2
                                                                                                : 1;
        const QStringView carattere = testo.mid(i, lunghezza);
        if (!rifiutati.contains(carattere))
            rifiutati += carattere;
        i += lunghezza - 1;
    }
    return rifiutati;
}

QString soloArchiviabili(QStringView testo)
{
    // Filters one UTF-16 unit at a time.
    QString tenuto;
    tenuto.reserve(testo.size());
    for (QChar c : testo)
        if (cp1252::holds(c))
            tenuto += c;
    return tenuto;
}

void spiega(QWidget* campo, const QRect& cursore, const QString& rifiutati)
{
    // The tooltip appears under the cursor's lower-left corner for 5000 ms.
    QToolTip::showText(campo->mapToGlobal(cursore.bottomLeft()),
                       platform::spiegazioneCaratteriRifiutati(rifiutati), campo, QRect(), 5000);
}

} // namespace

namespace platform {

QString spiegazioneCaratteriRifiutati(const QString& rifiutati)
{
    QStringList elenco;
    QString resto = rifiutati;
    while (!resto.isEmpty()) {
        // Splits the list back into characters, keeping a surrogate pair together, and quotes each
        // in «». The wording is singular for one character and plural for more.
        const qsizetype n = resto.front().isHighSurrogate() && resto.size() > 1 ? 2 : 1;
        elenco << QStringLiteral("«%1»").arg(resto.left(n));
        resto.remove(0, n);
    }
    return (elenco.size() == 1 ? QStringLiteral("Carattere non ammesso: ")
                               : QStringLiteral("Caratteri non ammessi: ")) +
           elenco.join(QStringLiteral(" ")) +
           QStringLiteral(". Si possono salvare solo i caratteri dell'alfabeto latino "
                          "occidentale.");
}

void campoArchiviato(QLineEdit* campo)
{
    campo->setProperty(Proprieta, true);
    // textEdited fires only for the user's edits and not for setText, so the correction below does
    // not trigger itself.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& testo) {
        const QString rifiutati = nonArchiviabili(testo);
        if (rifiutati.isEmpty())
            return;
        // The cursor stays where it was, less what left before it.
        const int cursore = campo->cursorPosition();
        // Example: for "abΩc" with the cursor at 3, the kept "ab" has length 2, so the cursor goes
        // back to 2.
        const int primaDelCursore = int(soloArchiviabili(QStringView(testo).left(cursore)).size());
        campo->setText(soloArchiviabili(testo));
        campo->setCursorPosition(primaDelCursore);
        spiega(campo, campo->inputMethodQuery(Qt::ImCursorRectangle).toRect(), rifiutati);
    });
}

void campoArchiviato(QPlainTextEdit* campo)
{
    campo->setProperty(Proprieta, true);
    QTextDocument* documento = campo->document();
    // The field's own correction changes the document too: that change is not looked at.
    auto correggendo = std::make_shared<bool>(false);
    QObject::connect(documento, &QTextDocument::contentsChange, campo,
                     [campo, documento, correggendo](int posizione, int, int aggiunti) {
                         // Removals are ignored, and so is the field's own correction while the
                         // flag is set.
                         if (aggiunti <= 0 || *correggendo)
                             return;
                         QTextCursor inseriti(documento);
                         inseriti.setPosition(posizione);
                         // The end is clipped to characterCount() - 1, because the document counts
                         // a closing paragraph separator beyond the text.
                         inseriti.setPosition(
                             qMin(posizione + aggiunti, documento->characterCount() - 1),
                             QTextCursor::KeepAnchor);
                         // The document's own paragraph separators are the memo's line
                         // breaks, which are stored.
                         QString testo = inseriti.selectedText();
                         testo.replace(QChar::ParagraphSeparator, u'\n');
                         const QString rifiutati = nonArchiviabili(testo);
                         if (rifiutati.isEmpty())
                             return;
                         // What was inserted, without what cannot be stored.
                         const QString tenuto = soloArchiviabili(testo);
                         *correggendo = true;
                         // Replaces the selected insertion with the kept text and leaves the
                         // cursor after it.
                         inseriti.insertText(tenuto);
                         *correggendo = false;
                         campo->setTextCursor(inseriti);
                         spiega(campo->viewport(), campo->cursorRect(), rifiutati);
                     });
}

bool eCampoArchiviato(const QWidget* campo)
{
    // A widget that was never marked has no such property, so it reads as false.
    return campo->property(Proprieta).toBool();
}

} // namespace platform
