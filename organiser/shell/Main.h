#pragma once

#include "organiser/core/Principale.h"
#include "organiser/shell/MainMenu.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QVBoxLayout;
class TBarraStato;
class TContesto;
class TModulo;
class TLingue;
class TPannelloPulsanti;
namespace platform {
class TCoolTrayIcon;
}

// The main window: a frame that owns the tool bar, the status bar and the tray icon, lends
// its working area and its commands to the modules (IPrincipale), runs the real start on its
// first showing and ends the program when it closes.
class TFormMainTarvo : public QMainWindow, public IPrincipale
{
    Q_OBJECT
public:
    explicit TFormMainTarvo(TContesto& contesto, QWidget* parent = nullptr);
    ~TFormMainTarvo() override;

    TPannelloPulsanti* PannelloPulsanti() const { return m_pulsanti; }
    TBarraStato* BarraStato() const { return m_barraStato; }
    platform::TCoolTrayIcon* TrayIcon() const { return m_trayIcon; }
    const TMenuPrincipale& MainMenu() const { return m_menu; }
    QAction* Visualizzaagenda1() const { return m_visualizzaAgenda; }
    QAction* DisabilitaAgenda1() const { return m_disabilitaAgenda; }
    // The language files and their two menus.
    TLingue* Lingue() const { return m_lingue; }

    // The modules whose first showing runs with the window's, in their order.
    void setModuli(std::vector<TModulo*> moduli) { m_moduli = std::move(moduli); }
    // Drops every handler the modules bound, before they go.
    void dimenticaComandi() { m_comandi.clear(); }

    // True from construction until the first showing has run.
    bool primaVisualizzazione() const { return m_primaVisualizzazione; }

    // IPrincipale
    QWidget* finestra() override { return this; }
    void impostaAreaLavoro(QWidget* area) override;
    void suComando(const QString& nome, std::function<void()> azione) override;
    QAbstractButton* pulsante(const QString& nome) override;
    void aggiungiAllaBarra(QWidget* widget) override;
    IStatoMail& statoMail() override;

    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void PopupUscitaClick();
    void TrayIconDblClick();
    void PopupVisualizzaAgendaClick();
    void PopupDisabilitaAgendaClick();
    void BtnUpdaterClick();
    void PopupItemAutoreClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void primaVisualizzazioneModuli();
    void registraComandi();
    void eseguiComando(const QString& nome);
    bool chiusuraNelTray() const;

    TContesto& m_contesto;
    std::vector<TModulo*> m_moduli;
    // Every command the window has, with the handlers bound to it so far.
    std::map<QString, std::vector<std::function<void()>>> m_comandi;
    TMenuPrincipale m_menu;
    TPannelloPulsanti* m_pulsanti;
    QVBoxLayout* m_layoutCentro;
    TBarraStato* m_barraStato;
    platform::TCoolTrayIcon* m_trayIcon;
    QAction* m_visualizzaAgenda;
    QAction* m_disabilitaAgenda;
    TLingue* m_lingue = nullptr;
    bool m_primaVisualizzazione = true;
    bool m_uscitaRichiesta = false;
    bool m_chiusuraForzata = false;
};
