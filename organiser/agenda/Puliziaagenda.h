#pragma once

#include <QDialog>
#include <functional>

class QPushButton;
class TMemTable;
namespace platform {
class TDateEdit;
}

// The clean-up dialog ("Pulizia agenda"): deletes every appointment before the day chosen in
// `Data`, after a question; appointments of that day itself remain.
class TFormPuliziaAgenda : public QDialog
{
    Q_OBJECT
public:
    // `salvaEAggiorna` writes the agenda, refreshes the views and rebuilds today's list.
    TFormPuliziaAgenda(TMemTable& agenda, const std::function<void()>& salvaEAggiorna,
                       QWidget* parent = nullptr);

    platform::TDateEdit* Data() const { return m_data; }
    QPushButton* Annulla() const { return m_annulla; }
    QPushButton* Conferma() const { return m_conferma; }

    void FormShow();
    void ConfermaClick();
    void AnnullaClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TMemTable& m_agenda;
    const std::function<void()>& m_salvaEAggiorna;
    platform::TDateEdit* m_data;
    QPushButton* m_annulla;
    QPushButton* m_conferma;
};
