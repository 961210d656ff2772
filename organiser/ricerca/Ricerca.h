#pragma once

#include "organiser/ricerca/Risultati.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The window "Risultati della ricerca": what a search found, grouped by kind with their
// counts, each result one line with the text where it was found beside it. Arrows move,
// Enter or a double-click opens the chosen result where it lives. The window does not hold
// the organiser back: it stays open while the agenda, the notes and the address book are
// used, and after a note or a contact is opened it shows the results again, searched anew if
// anything changed meanwhile.
class TFormRicerca : public QDialog
{
    Q_OBJECT
public:
    struct TAgganci
    {
        // Searches the text again.
        std::function<std::optional<ricerca::TRisultati>(const QString& testo)> Cerca;
        // Whether anything searched changed since the last search.
        std::function<bool()> Cambiato;
        // Shows a result where it lives.
        std::function<void(const ricerca::TRisultato& risultato)> Apri;
    };

    explicit TFormRicerca(TAgganci agganci, QWidget* parent = nullptr);

    // Lists the results and brings the window in front with the first result chosen.
    void Mostra(const ricerca::TRisultati& risultati);
    // The chosen result; nothing when a group title or nothing is chosen.
    const ricerca::TRisultato* RisultatoCorrente() const;
    // Opens the chosen result, once the event that asked for it is over (the address book
    // and the notes editor run their own modal loop).
    void BtnApriClick();

    QLabel* LabelEsito() const { return m_labelEsito; }
    QTreeWidget* ListaRisultati() const { return m_lista; }

private:
    void riempi(const ricerca::TRisultati& risultati);
    void gruppo(const QString& titolo, const ricerca::TGruppo& gruppo);
    void aggiornaSeCambiato();
    void aggiornaPulsanti();

    TAgganci m_agganci;
    QString m_testo;
    std::vector<ricerca::TRisultato> m_voci;
    QLabel* m_labelEsito;
    QTreeWidget* m_lista;
    QPushButton* m_apri;
    QPushButton* m_chiudi;
};
