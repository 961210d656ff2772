#include "organiser/reminders/Impostazionimail.h"

#include "organiser/core/MailSettings.h"
#include "organiser/core/Supporto.h"

TFormImpostazioniMail::TFormImpostazioniMail(TMailSettings& mailSettings, QWidget* parent)
    : QDialog(parent), m_mailSettings(mailSettings)
{
    setObjectName(QStringLiteral("FormImpostazioniMail"));
    setWindowTitle(QStringLiteral("Impostazioni mail"));
    resize(460, 420);
    AttachPlacement(this);
    FormCreate();
}

void TFormImpostazioniMail::FormCreate()
{
    ReadSmtpValues();
    ReadMailValues();
}

bool TFormImpostazioniMail::ReadSmtpValues()
{
    return m_mailSettings.ReadSmtpValues();
}

bool TFormImpostazioniMail::ReadMailValues()
{
    return m_mailSettings.ReadMailValues();
}
