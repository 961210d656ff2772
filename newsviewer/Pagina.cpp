// The page in the view: loading it, its pictures, its links and the address under the pointer.
#include "newsviewer/Immagini.h"
#include "newsviewer/Indirizzi.h"
#include "newsviewer/Mainbrasko.h"
#include "platform/HtmlLite.h"
#include "platform/HttpCli.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <algorithm>

using namespace platform;

void TFormBrasko::CaricaHtml(const QString& indirizzo)
{
    m_paginaCorrente = indirizzo;
    accoda({indirizzo, [this, indirizzo](bool) { mostraPagina(indirizzo); }}, true);
}

void TFormBrasko::mostraPagina(const QString& indirizzo)
{
    // When neither the page nor an earlier copy can be read, the view keeps the page it shows.
    const QByteArray pagina = leggiDocumento(indirizzo);
    m_paginaMostrata = QUrl(indirizzo);
    m_immaginiPagina = 0;
    m_byteImmaginiPagina = 0;
    m_htmlView->LoadFromBytes(pagina);
}

void TFormBrasko::HtmlViewImageRequest(int documento, const QString& src)
{
    // The pictures of a page being left are not fetched.
    const auto pagina = [](const TScaricamento& s) { return !s.immagine; };
    if ((m_inCorso && pagina(*m_inCorso)) || std::any_of(m_coda.begin(), m_coda.end(), pagina))
        return;
    // Each picture is a file of its own: a page asking for too many, or too much, gets the
    // rest shown as missing rather than the disk filled.
    if (m_immaginiPagina >= m_maxImmagini || m_byteImmaginiPagina >= m_maxByteImmagini) {
        m_htmlView->setImage(documento, src, QImage());
        return;
    }
    ++m_immaginiPagina;
    TScaricamento immagine{
        BuildAbsoluteUrl(src), [this, documento, src](bool riuscito) {
            if (riuscito)
                m_byteImmaginiPagina += QFileInfo(documentoScaricato()).size();
            // Never an older copy: a failed picture is a missing one.
            m_htmlView->setImage(documento, src,
                                 riuscito ? brasko::leggiImmagine(documentoScaricato()) : QImage());
        }};
    immagine.immagine = true;
    accoda(std::move(immagine), false);
}

QString TFormBrasko::BuildAbsoluteUrl(const QString& indirizzo) const
{
    return brasko::indirizzoAssoluto(m_paginaMostrata, indirizzo).toString(QUrl::FullyEncoded);
}

QString TFormBrasko::ExtractUrlPath(const QString& indirizzo) const
{
    return brasko::cartellaIndirizzo(QUrl(indirizzo)).toDisplayString();
}

void TFormBrasko::HtmlViewHotSpotClick(const QString& indirizzo)
{
    // Only web pages and e-mail addresses leave the viewer; never a file or a program.
    const QUrl assoluto = brasko::indirizzoAssoluto(m_paginaMostrata, indirizzo);
    if (brasko::apribileDalDesktop(assoluto))
        shellOpen(assoluto.toString(QUrl::FullyEncoded));
}

void TFormBrasko::HtmlViewHotSpotCovered(const QString& indirizzo)
{
    if (!indirizzo.isEmpty())
        m_labelUrl->setText(
            brasko::indirizzoAssoluto(m_paginaMostrata, indirizzo).toDisplayString());
    else if (m_paginaMostrata.isEmpty())
        m_labelUrl->setText(QStringLiteral("No url"));
    else
        m_labelUrl->setText(ExtractUrlPath(m_paginaMostrata.toString()));
}

void TFormBrasko::HtmlViewObjectClick(const QString& testo)
{
    messageBox(testo, QApplication::applicationDisplayName(), MsgIcon::Information, MsgButtons::Ok,
               this);
}
