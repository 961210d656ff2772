#pragma once

#include <QMainWindow>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QSaveFile;
class QTabBar;
class QToolButton;

namespace platform {
class THtmlLite;
class THttpCli;
class TFormPlacement;
} // namespace platform

// Brasko's window, "Brasko Updater - Aggiornamenti Corvane": at its first showing it downloads
// the news list and makes a tab of each entry; the chosen tab's page is shown with its
// pictures, and a clicked link goes to the desktop's browser.
//
// Every download goes through one client, one at a time, and the window stays live meanwhile.
// Pages wait their turn: choosing a tab (or refreshing) while a download runs lets it finish,
// drops the pictures still waiting for the page being left, and then loads the new page. A
// download is written beside its final name and replaces the earlier copy only when it
// succeeded; when it fails, the earlier copy is what is shown.
class TFormBrasko : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormBrasko(QWidget* parent = nullptr);
    ~TFormBrasko() override;

    // The news list and the tabs.
    void CaricaNews(const QString& indirizzo);
    void UpdateTab(int tab);
    void TabsChange(int tab);
    void BtnRefreshClick();
    void BtnImpostazioniClick();
    void DebugLine(int codice, const QString& testo);
    void ResetDocument();

    // The page and its links.
    void CaricaHtml(const QString& indirizzo);
    QString BuildAbsoluteUrl(const QString& indirizzo) const;
    QString ExtractUrlPath(const QString& indirizzo) const;
    void HtmlViewHotSpotClick(const QString& indirizzo);
    void HtmlViewHotSpotCovered(const QString& indirizzo);
    void HtmlViewObjectClick(const QString& testo);

    platform::THttpCli& HttpClient() { return *m_httpClient; }
    const QString& IndirizzoNews() const { return m_indirizzoNews; }
    const QStringList& IndirizziPagine() const { return m_indirizziPagine; }
    // The page asked for last, which a refresh loads again.
    const QString& PaginaCorrente() const { return m_paginaCorrente; }
    // The page in the view: the base of its addresses.
    const QUrl& PaginaMostrata() const { return m_paginaMostrata; }
    const QStringList& ListaMessaggi() const { return m_listaMessaggi; }
    const QStringList& ListaCronologia() const { return m_listaCronologia; }
    // The most pictures, and bytes of pictures, one page may have downloaded.
    void setLimitiImmagini(int immagini, qint64 byte)
    {
        m_maxImmagini = immagini;
        m_maxByteImmagini = byte;
    }
    // Whether a download runs or waits.
    bool occupato() const { return m_inCorso.has_value() || !m_coda.empty(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TScaricamento
    {
        QString indirizzo;
        std::function<void(bool riuscito)> poi;
        bool immagine = false;
    };

    void creaComponenti();
    void accoda(TScaricamento scaricamento, bool nuovaPagina);
    void prossimo();
    void CaricaFileHTTP(const QString& indirizzo);
    void HttpClientDocBegin();
    void HttpClientRequestDone(bool riuscito);
    QString documentoScaricato() const;
    QByteArray leggiDocumento(const QString& indirizzo) const;
    void mostraNews(const QString& indirizzo);
    void mostraPagina(const QString& indirizzo);
    void HtmlViewImageRequest(int documento, const QString& src);

    platform::THttpCli* m_httpClient;
    platform::TFormPlacement* m_placement;
    QToolButton* m_btnRefresh;
    QToolButton* m_btnImpostazioni;
    QTabBar* m_tabs;
    QLabel* m_titoloPagina;
    platform::THtmlLite* m_htmlView;
    QLabel* m_labelUrl;

    QString m_indirizzoNews;
    QStringList m_indirizziPagine;
    QString m_paginaCorrente;
    QUrl m_paginaMostrata;
    // The pictures the page in the view has asked for, and the bytes of those downloaded.
    int m_immaginiPagina = 0;
    qint64 m_byteImmaginiPagina = 0;
    int m_maxImmagini;
    qint64 m_maxByteImmagini;
    QStringList m_listaMessaggi;
    QStringList m_listaCronologia;
    bool m_mostrata = false;

    std::optional<TScaricamento> m_inCorso;
    std::deque<TScaricamento> m_coda;
    std::unique_ptr<QSaveFile> m_documento;
    QString m_motivo; // why the last download failed, for the user
};
