#pragma once

#include <QColor>
#include <QString>

// Where the mail sender shows how a notice is going: the status text and one of three lights
// of the main window's status bar.
class IStatoMail
{
public:
    virtual ~IStatoMail() = default;

    // Hides the three lights, then shows the one of the colour (red, green or yellow); any
    // other colour leaves them all hidden.
    virtual void LedColor(const QColor& colour) = 0;
    // The status text (MailMessage).
    virtual void MostraStato(const QString& testo) = 0;
};
