#pragma once

#include "organiser/agenda/CalendariLettura.h"

#include <QDialog>

class QPushButton;
namespace platform {
class TDateEdit;
}

// The period the repetitions of recurring events are imported for ("Importa calendario"): from
// "Dal" (today at first) to "Al" (a year later), both days included. Events that happen once
// are imported whatever their day.
class TFormPeriodoCalendario : public QDialog
{
    Q_OBJECT
public:
    TFormPeriodoCalendario(const QDate& oggi, QWidget* parent = nullptr);

    platform::TDateEdit* Dal() const { return m_dal; }
    platform::TDateEdit* Al() const { return m_al; }
    QPushButton* Annulla() const { return m_annulla; }
    QPushButton* Importa() const { return m_importa; }

    agenda::ical::TPeriodo periodo() const;

    // Refused, with the dialog left open, while "Al" comes before "Dal".
    void ImportaClick();

private:
    platform::TDateEdit* m_dal;
    platform::TDateEdit* m_al;
    QPushButton* m_annulla;
    QPushButton* m_importa;
};
