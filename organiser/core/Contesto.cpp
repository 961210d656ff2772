#include "organiser/core/Contesto.h"

TContesto::TContesto()
{
    Preferenze.carica();
    MailSettings.ReadSmtpValues();
    MailSettings.ReadMailValues();
}
