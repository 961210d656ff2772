// The window's downloads: one at a time through the client, each written beside its final name
// and kept only when it succeeded, and the news list they start from.
#include "base/Errors.h"
#include "newsviewer/ListaNews.h"
#include "newsviewer/Mainbrasko.h"
#include "newsviewer/Supporto.h"
#include "platform/HttpCli.h"
#include "platform/ProgramFolder.h"
#include "platform/Protetto.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTabBar>

using namespace platform;

void TFormBrasko::CaricaNews(const QString& indirizzo)
{
    m_indirizziPagine.clear();
    accoda({indirizzo, [this, indirizzo](bool) { mostraNews(indirizzo); }}, true);
}

void TFormBrasko::mostraNews(const QString& indirizzo)
{
    const QList<brasko::TVoceNews> voci = brasko::leggiListaNews(leggiDocumento(indirizzo));
    {
        // The page title keeps its text until the user chooses a tab.
        const QSignalBlocker silenzio(m_tabs);
        while (m_tabs->count() > 0)
            m_tabs->removeTab(0);
        for (const brasko::TVoceNews& voce : voci) {
            const int tab =
                m_tabs->addTab(QString(voce.titolo).replace(u'&', QStringLiteral("&&")));
            m_tabs->setTabData(tab, voce.titolo);
            m_indirizziPagine << voce.indirizzo;
        }
        m_tabs->setCurrentIndex(0);
    }
    UpdateTab(0);
}

void TFormBrasko::accoda(TScaricamento scaricamento, bool nuovaPagina)
{
    // A new page takes the place of whatever waited for the one being left.
    if (nuovaPagina)
        m_coda.clear();
    m_coda.push_back(std::move(scaricamento));
    prossimo();
}

void TFormBrasko::prossimo()
{
    while (!m_inCorso && !m_coda.empty()) {
        TScaricamento scaricamento = std::move(m_coda.front());
        m_coda.pop_front();
        // The page has had its share of bytes: the rest of its pictures show as missing.
        if (scaricamento.immagine && m_byteImmaginiPagina >= m_maxByteImmagini) {
            if (scaricamento.poi)
                eseguiProtetto(this, [&] { scaricamento.poi(false); });
            continue;
        }
        m_inCorso = std::move(scaricamento);
        CaricaFileHTTP(m_inCorso->indirizzo);
    }
}

void TFormBrasko::CaricaFileHTTP(const QString& indirizzo)
{
    m_httpClient->setURL(indirizzo);
    m_httpClient->setRcvdStream(nullptr);
    m_httpClient->Get();
}

QString TFormBrasko::documentoScaricato() const
{
    // The client's names are plain file names: nothing lands outside the folder.
    return brasko::cartellaScaricati() + m_httpClient->DocName();
}

void TFormBrasko::HttpClientDocBegin()
{
    ResetDocument();
    auto file = std::make_unique<QSaveFile>(documentoScaricato());
    file->setDirectWriteFallback(false);
    if (!ensureFolder(brasko::cartellaScaricati()) || !file->open(QIODevice::WriteOnly)) {
        m_httpClient->Abort(QStringLiteral("Impossibile scrivere \"%1\"")
                                .arg(QDir::toNativeSeparators(file->fileName())));
        return;
    }
    m_httpClient->setRcvdStream(file.get());
    m_documento = std::move(file);
}

void TFormBrasko::ResetDocument()
{
    if (!m_documento)
        return;
    m_httpClient->setRcvdStream(nullptr);
    m_documento->cancelWriting();
    m_documento.reset();
}

void TFormBrasko::HttpClientRequestDone(bool riuscito)
{
    int codice = m_httpClient->StatusCode();
    QString errore = m_httpClient->ErrorText();
    if (riuscito && m_documento) {
        m_httpClient->setRcvdStream(nullptr);
        if (!m_documento->commit()) {
            riuscito = false;
            errore = QStringLiteral("Impossibile salvare \"%1\"")
                         .arg(QDir::toNativeSeparators(m_documento->fileName()));
        }
        m_documento.reset();
    }
    if (riuscito) {
        m_motivo.clear();
        for (const QString& riga : m_httpClient->RcvdHeader())
            m_listaMessaggi << QStringLiteral("hdr>") + riga;
    } else {
        const bool rispostaHttp = codice >= 100 && (codice < 200 || codice >= 300);
        m_motivo = rispostaHttp ? QStringLiteral("%1 %2").arg(codice).arg(errore) : errore;
        DebugLine(codice, errore);
        ResetDocument();
    }
    std::optional<TScaricamento> fatto = std::exchange(m_inCorso, std::nullopt);
    if (fatto && fatto->poi)
        eseguiProtetto(this, [&] { fatto->poi(riuscito); });
    prossimo();
}

QByteArray TFormBrasko::leggiDocumento(const QString& indirizzo) const
{
    // A failed download leaves the earlier copy in place, and that is what is read.
    QFile file(documentoScaricato());
    if (!file.open(QIODevice::ReadOnly)) {
        if (m_motivo.isEmpty())
            throw EError(QStringLiteral("Impossibile leggere \"%1\"")
                             .arg(QDir::toNativeSeparators(file.fileName())));
        throw EError(QStringLiteral("Impossibile scaricare \"%1\" (%2), e non ce n'è una copia "
                                    "scaricata in precedenza")
                         .arg(indirizzo, m_motivo));
    }
    return file.read(THttpCli::DefaultMaxDocumentSize);
}

void TFormBrasko::DebugLine(int codice, const QString& testo)
{
    m_listaMessaggi << QString() << QStringLiteral("GET Fallito!")
                    << QStringLiteral("Codice Errore   = %1").arg(codice)
                    << QStringLiteral("Errore = ") + testo << QString();
}
