/*
 * Helpers for the agenda's appointments, and a way to copy a record's values. The importance level
 * picks a label and a background colour, and the reminder lead time is parsed to minutes and shown
 * again as hours and minutes. TCampiAgenda binds the agenda table's fields once, then builds the
 * reminder data and the list entry from whatever record the table is on. The search functions
 * position the table on a day, or on a day and time. TValoreCampo stores one field's value,
 * valoriRecord stores a whole record, and scriviRecord writes it back field by field.
 */
#include "organiser/agenda/Appuntamento.h"

#include "base/DateTime.h"
#include "base/RegionalSettings.h"
#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Memtable.h"

namespace {

// Indexed by level, always through livelloValido, so a level out of range reads "Normale".
const char* const TestiImportanza[agenda::LivelliImportanza] = {"Normale", "Importante", "Urgente"};

// Milliseconds since midnight as a TDateTime fraction of a day: half of MSecsPerDay gives 0.5,
// noon.
TDateTime comeOra(std::int32_t msecs)
{
    return double(msecs) / datetime::MSecsPerDay;
}

} // namespace

namespace agenda {

QString testoImportanza(int livello)
{
    return QString::fromLatin1(TestiImportanza[livelloValido(livello)]);
}

// Level 1 gives light yellow and level 2 light red; level 0, and any invalid level mapped to 0,
// gives light green.
QColor coloreImportanza(int livello)
{
    switch (livelloValido(livello)) {
    case 1:
        return QColor(255, 255, 196);
    case 2:
        return QColor(255, 202, 202);
    default:
        return QColor(202, 255, 202);
    }
}

// Any value outside 0..LivelliImportanza-1, such as -1, falls back to 0, the normal level.
int livelloValido(int importanza)
{
    return importanza >= 0 && importanza < LivelliImportanza ? importanza : 0;
}

// Text that does not parse as a time gives no value; a time of 1:30 is 5,400,000 ms, which gives
// 90 minutes.
std::optional<int> minutiPreavviso(const QString& testo)
{
    const auto ora = regional::tryStrToTime(testo);
    if (!ora)
        return std::nullopt;
    return datetime::timeMsecs(*ora) / 60000;
}

// The inverse of minutiPreavviso: 90 minutes gives "01.30", and no value gives OraVuota.
QString testoPreavviso(const std::optional<int>& minuti)
{
    if (!minuti)
        return OraVuota;
    return QStringLiteral("%1.%2")
        .arg(*minuti / 60, 2, 10, QLatin1Char('0'))
        .arg(*minuti % 60, 2, 10, QLatin1Char('0'));
}

// A missing time shows as midnight, which is why TrovaAppuntamento also accepts a null time for
// msecs 0.
QString testoOra(const TField& ora)
{
    if (ora.IsNull())
        return QStringLiteral("00.00");
    return regional::timeToShortStr(ora.AsDateTime());
}

// Each accessor reads its field when called, so results follow the table's current record.
TCampiAgenda::TCampiAgenda(TMemTable& agenda)
    : m_giorno(agenda.FieldByName(campi::Giorno)), m_ora(agenda.FieldByName(campi::Ora)),
      m_commento(agenda.FieldByName(campi::Commento)),
      m_descrizione(agenda.FieldByName(campi::Descrizione)),
      m_importanza(agenda.FieldByName(campi::Importanza)),
      m_preavviso(agenda.FieldByName(campi::Preavviso)),
      m_inviaMail(agenda.FieldByName(campi::InviaMail)), m_mail(agenda.FieldByName(campi::Mail))
{
}

std::int32_t TCampiAgenda::giorno() const
{
    return datetime::dateDay(m_giorno.AsDateTime());
}

int TCampiAgenda::importanza() const
{
    return m_importanza.AsInteger();
}

QString TCampiAgenda::testoOra() const
{
    return agenda::testoOra(m_ora);
}

QString TCampiAgenda::preavviso() const
{
    return m_preavviso.AsString();
}

TAppuntamentoPromemoria TCampiAgenda::promemoria() const
{
    TAppuntamentoPromemoria p;
    p.Giorno = m_giorno.AsDateTime();
    p.Ora = m_ora.AsDateTime();
    p.Importanza = m_importanza.AsInteger();
    p.Commento = m_commento.AsString();
    p.Descrizione = m_descrizione.AsString();
    p.InviaMail = m_inviaMail.AsBoolean();
    p.Mail = m_mail.AsString();
    return p;
}

// The image index is the level itself. The details are HTML fragments, and the full form adds the
// importance, the reminder and the mail settings.
TVoce TCampiAgenda::voce(bool dettagliCompleti) const
{
    TVoce v;
    const int livello = livelloValido(m_importanza.AsInteger());
    v.caption = testoOra() + QStringLiteral(": ") + m_commento.AsString();
    v.immagine = livello;
    v.colore = coloreImportanza(livello);
    v.dettagli << QStringLiteral("<B>Descrizione:</B> ") + m_descrizione.AsString();
    if (dettagliCompleti)
        v.dettagli << QStringLiteral("<B>Importanza:</B> ") + testoImportanza(livello) +
                          QStringLiteral(", <B>Prevviso:</B> ") + m_preavviso.AsString() +
                          QStringLiteral(", <B>Invia mail:</B> ") +
                          (m_inviaMail.AsBoolean() ? QStringLiteral("Si") : QStringLiteral("No")) +
                          QStringLiteral(", <B>Indirizzo:</B> ") + m_mail.AsString();
    return v;
}

bool posizionaGiorno(TMemTable& agenda, std::int32_t giorno)
{
    return agenda.Locate(campi::Giorno, TVariant::fromDateTime(giorno));
}

// Searches by the OrdineAgenda key, day and time together; a midnight search falls back to a
// record whose time is null.
bool TrovaAppuntamento(TMemTable& agenda, std::int32_t giorno, std::int32_t msecs)
{
    const QString& chiave = schemi::OrdineAgenda;
    if (agenda.Locate(chiave, TVariant::array({TVariant::fromDateTime(giorno),
                                               TVariant::fromDateTime(comeOra(msecs))})))
        return true;
    return msecs == 0 && agenda.Locate(chiave, TVariant::array({TVariant::fromDateTime(giorno),
                                                                TVariant::null()}));
}

TValoreCampo::TValoreCampo(const TField& campo) : m_nullo(campo.IsNull()), m_tipo(campo.DataType())
{
    if (m_nullo)
        return;
    // Date and time types are checked before storageOf so they are kept as TDateTime numbers
    // whatever their storage kind.
    switch (campo.DataType()) {
    case ftDate:
    case ftTime:
    case ftDateTime:
        m_numero = campo.AsDateTime();
        return;
    default:
        break;
    }
    switch (storageOf(campo.DataType())) {
    case TStorage::Bytes:
        m_testo = campo.AsBytes();
        break;
    case TStorage::Int:
        m_numero = campo.AsInteger();
        break;
    case TStorage::Bool:
        m_numero = campo.AsBoolean() ? 1 : 0;
        break;
    case TStorage::Double:
        m_numero = campo.AsFloat();
        break;
    }
}

void TValoreCampo::scriviIn(TField& campo) const
{
    // A null value clears the field instead of writing a zero or an empty text.
    if (m_nullo) {
        campo.Clear();
        return;
    }
    switch (TFieldType(m_tipo)) {
    case ftDate:
    case ftTime:
    case ftDateTime:
        campo.SetAsDateTime(m_numero);
        return;
    default:
        break;
    }
    switch (storageOf(TFieldType(m_tipo))) {
    case TStorage::Bytes:
        campo.SetAsBytes(m_testo);
        break;
    case TStorage::Int:
        campo.SetAsInteger(int(m_numero));
        break;
    case TStorage::Bool:
        campo.SetAsBoolean(m_numero != 0);
        break;
    case TStorage::Double:
        campo.SetAsFloat(m_numero);
        break;
    }
}

std::vector<TValoreCampo> valoriRecord(const TMemTable& tabella)
{
    std::vector<TValoreCampo> valori;
    valori.reserve(std::size_t(tabella.FieldCount()));
    for (int i = 0; i < tabella.FieldCount(); ++i)
        valori.emplace_back(tabella.Fields(i));
    return valori;
}

// Relies on the same field order valoriRecord used, and stops at the shorter of the two counts.
void scriviRecord(const std::vector<TValoreCampo>& valori, TMemTable& tabella)
{
    for (int i = 0; i < tabella.FieldCount() && i < int(valori.size()); ++i)
        valori[std::size_t(i)].scriviIn(tabella.Fields(i));
}

} // namespace agenda
