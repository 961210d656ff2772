#pragma once

#include "base/DateTime.h"

#include <QDialog>

class QPushButton;
class TCalendarioAgenda;
namespace platform {
class TTimeMaskEdit;
}

// The date dialog ("Selezionare la data"): the day, and with the time panel shown also the
// time, an appointment or a whole day is moved to. Its calendar keeps the last day chosen
// between uses; it does not follow the main window.
class TFormCalendario : public QDialog
{
    Q_OBJECT
public:
    explicit TFormCalendario(QWidget* parent = nullptr);

    TCalendarioAgenda& Calendario() const { return *m_calendario; }
    QWidget* PannelloOra() const { return m_pannelloOra; }
    platform::TTimeMaskEdit* EditOra() const { return m_editOra; }
    QPushButton* Annulla() const { return m_annulla; }
    QPushButton* Conferma() const { return m_conferma; }

    // The time panel shown (moving one appointment) or hidden (a whole day).
    void MostraOra(bool mostra);

    // What was confirmed: the calendar's day, and the time when the time panel was shown.
    // Both zero until the first confirmation.
    TDateTime DataScelta = 0;
    TDateTime OraScelta = 0;

    void GrigliaCalendarioChange();
    // Refused, with the dialog left open, while the shown time field holds no valid time.
    void ConfermaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TCalendarioAgenda* m_calendario;
    QWidget* m_pannelloOra;
    platform::TTimeMaskEdit* m_editOra;
    QPushButton* m_annulla;
    QPushButton* m_conferma;
};
