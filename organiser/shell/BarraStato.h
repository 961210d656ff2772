#pragma once

#include "organiser/core/StatoMail.h"

#include <QStatusBar>
#include <QString>
#include <optional>

class QLabel;

// The main window's status bar (BarraStato): the mail sender's light and its status text.
// The three lights sit at the same place (Panel8); at most one of them shows.
class TBarraStato : public QStatusBar, public IStatoMail
{
    Q_OBJECT
public:
    explicit TBarraStato(QWidget* parent = nullptr);

    QLabel* LedGreen() const { return m_ledGreen; }
    QLabel* LedRed() const { return m_ledRed; }
    QLabel* LedYellow() const { return m_ledYellow; }
    QLabel* MailMessage() const { return m_mailMessage; }

    // IStatoMail
    void LedColor(const QColor& colour) override;
    void MostraStato(const QString& testo) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_ledGreen;
    QLabel* m_ledRed;
    QLabel* m_ledYellow;
    QLabel* m_mailMessage;
    // The sender's last text, once it has said something.
    std::optional<QString> m_stato;
};
