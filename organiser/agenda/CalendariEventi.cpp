// The events of a calendar read by libical: their start in this machine's time, their texts,
// importance and alarms, and the repetitions of a recurring event within the chosen period
// (RRULE, RDATE, EXDATE, and the events that replace one repetition through RECURRENCE-ID).
#include "base/Testo.h"
#include "organiser/agenda/CalendariLibical.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <cctype>
#include <map>

namespace agenda::ical {

namespace {

constexpr qint64 SecondiGiorno = 86400;

// A start in this machine's time.
struct TQuando
{
    QDate giorno;
    QTime ora;
    bool soloGiorno = false;

    qint64 chiave() const
    {
        return giorno.toJulianDay() * SecondiGiorno + ora.msecsSinceStartOfDay() / 1000;
    }
};

// A time zone name that may be looked up among the system's zones: a zone's path and nothing
// that could lead elsewhere on the disk.
bool nomeDiZona(const QByteArray& tzid)
{
    if (tzid.isEmpty() || tzid.size() > 64 || tzid.contains("..") || tzid.startsWith('/'))
        return false;
    for (char c : tzid)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '+' ||
              c == '/'))
            return false;
    return true;
}

// The zone a TZID names: one the file defines, else one of the system's.
icaltimezone* zona(icalcomponent* calendario, const char* tzid)
{
    if (icaltimezone* z = icalcomponent_get_timezone(calendario, tzid))
        return z;
    if (!nomeDiZona(QByteArray(tzid)))
        return nullptr;
    if (icaltimezone* z = icaltimezone_get_builtin_timezone(tzid))
        return z;
    return icaltimezone_get_builtin_timezone_from_tzid(tzid);
}

// The time of a property with the zone its TZID names; a zone nobody knows leaves it floating
// and says so.
icaltimetype conZona(icaltimetype t, icalproperty* p, icalcomponent* calendario, bool& ignota)
{
    if (t.is_date || t.zone)
        return t;
    icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    if (!tzid || !icalparameter_get_tzid(tzid))
        return t;
    if (icaltimezone* z = zona(calendario, icalparameter_get_tzid(tzid)))
        return icaltime_set_timezone(&t, z);
    ignota = true;
    return t;
}

// A day the agenda's calendar holds (from the year 100 to 9999).
QDate giornoValido(int anno, int mese, int giorno)
{
    if (anno < 100 || anno > 9999)
        return {};
    return QDate(anno, mese, giorno);
}

// Zoned and UTC times in this machine's time, floating ones as written, days at 00.00.
std::optional<TQuando> quando(const icaltimetype& t)
{
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return std::nullopt;
    TQuando q;
    if (t.is_date) {
        q.giorno = giornoValido(t.year, t.month, t.day);
        q.ora = QTime(0, 0);
        q.soloGiorno = true;
    } else if (t.zone) {
        const QDateTime locale = QDateTime::fromSecsSinceEpoch(
            qint64(icaltime_as_timet_with_zone(t, t.zone)), Qt::LocalTime);
        q.giorno = giornoValido(locale.date().year(), locale.date().month(), locale.date().day());
        q.ora = locale.time();
    } else {
        q.giorno = giornoValido(t.year, t.month, t.day);
        q.ora = QTime(t.hour, t.minute, t.second);
    }
    if (!q.giorno.isValid() || !q.ora.isValid())
        return std::nullopt;
    return q;
}

// Minutes of a notice the agenda can keep: a trigger relative to the start, at it or before
// it, by less than a day.
std::optional<int> minutiPrima(icalcomponent* allarme)
{
    icalproperty* p = icalcomponent_get_first_property(allarme, ICAL_TRIGGER_PROPERTY);
    if (!p)
        return std::nullopt;
    const icaltriggertype trigger = icalproperty_get_trigger(p);
    if (!icaltime_is_null_time(trigger.time))
        return std::nullopt;
    if (icalparameter* rel = icalproperty_get_first_parameter(p, ICAL_RELATED_PARAMETER))
        if (icalparameter_get_related(rel) == ICAL_RELATED_END)
            return std::nullopt;
    const icaldurationtype& d = trigger.duration;
    const qint64 secondi = qint64(d.weeks) * 7 * SecondiGiorno + qint64(d.days) * SecondiGiorno +
                           qint64(d.hours) * 3600 + qint64(d.minutes) * 60 + qint64(d.seconds);
    if (secondi == 0)
        return 0;
    if (!d.is_neg || secondi >= SecondiGiorno)
        return std::nullopt;
    return int(secondi / 60);
}

QString testo(const char* valore)
{
    return valore ? QString::fromUtf8(valore) : QString();
}

// What every repetition of an event shares.
TEvento datiDi(icalcomponent* evento)
{
    TEvento e;
    QString commento = testo(icalcomponent_get_summary(evento));
    if (commento.contains(u'\n') || commento.contains(u'\r')) {
        commento.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        commento.replace(u'\n', u' ');
        commento.replace(u'\r', u' ');
        e.commentoSuUnaRiga = true;
    }
    e.commento = commento;
    // Line breaks as the editing panel stores them.
    QString descrizione = testo(icalcomponent_get_description(evento));
    descrizione.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    descrizione.replace(u'\r', u'\n');
    e.descrizione = stringhe::trim(descrizione);
    if (icalproperty* p = icalcomponent_get_first_property(evento, ICAL_PRIORITY_PROPERTY)) {
        const int priorita = icalproperty_get_priority(p);
        e.importanza = priorita >= 1 && priorita <= 4 ? 2 : priorita == 5 ? 1 : 0;
    }

    bool allarmi = false;
    std::optional<int> preavvisoMail;
    for (icalcomponent* a = icalcomponent_get_first_component(evento, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(evento, ICAL_VALARM_COMPONENT)) {
        icalproperty* azione = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
        if (!azione)
            continue;
        switch (icalproperty_get_action(azione)) {
        case ICAL_ACTION_DISPLAY:
        case ICAL_ACTION_AUDIO:
            allarmi = true;
            if (!e.preavviso)
                e.preavviso = minutiPrima(a);
            break;
        case ICAL_ACTION_EMAIL: {
            allarmi = true;
            if (e.inviaMail)
                break;
            QStringList destinatari;
            for (icalproperty* p = icalcomponent_get_first_property(a, ICAL_ATTENDEE_PROPERTY); p;
                 p = icalcomponent_get_next_property(a, ICAL_ATTENDEE_PROPERTY)) {
                QString indirizzo = testo(icalproperty_get_attendee(p)).trimmed();
                if (indirizzo.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
                    indirizzo = indirizzo.mid(7);
                if (!indirizzo.isEmpty())
                    destinatari << indirizzo;
            }
            if (destinatari.isEmpty())
                break;
            e.inviaMail = true;
            e.mail = destinatari.join(QStringLiteral("; "));
            preavvisoMail = minutiPrima(a);
            break;
        }
        default:
            break;
        }
    }
    // The agenda sends its mail when the reminder fires: a mail alone needs its notice.
    if (!e.preavviso)
        e.preavviso = preavvisoMail;
    e.promemoriaPerso = allarmi && !e.preavviso;
    return e;
}

bool annullato(icalcomponent* evento)
{
    return icalcomponent_get_first_property(evento, ICAL_STATUS_PROPERTY) &&
           icalcomponent_get_status(evento) == ICAL_STATUS_CANCELLED;
}

bool ripetuto(icalcomponent* evento)
{
    return icalcomponent_get_first_property(evento, ICAL_RRULE_PROPERTY) ||
           icalcomponent_get_first_property(evento, ICAL_RDATE_PROPERTY);
}

// Repeating more than once a day with rules to filter by: libical would look at every second
// or minute up to its last year to find the few that pass.
bool regolaNonGestita(const icalrecurrencetype& r)
{
    if (r.freq >= ICAL_DAILY_RECURRENCE)
        return false;
    const auto usata = [](const auto& elenco) { return elenco[0] != ICAL_RECURRENCE_ARRAY_MAX; };
    return usata(r.by_second) || usata(r.by_minute) || usata(r.by_hour) || usata(r.by_day) ||
           usata(r.by_month_day) || usata(r.by_year_day) || usata(r.by_week_no) ||
           usata(r.by_month) || usata(r.by_set_pos);
}

// Repetitions taken out of a series: by EXDATE, or replaced by an event of their own. A day
// alone takes out whatever falls on it.
class TEsclusioni
{
public:
    void aggiungi(const TQuando& q)
    {
        m_istanti.insert(q.chiave());
        m_giorniDiTutte.insert(q.giorno.toJulianDay());
        if (q.soloGiorno)
            m_giorni.insert(q.giorno.toJulianDay());
    }
    bool esclude(const TQuando& q) const
    {
        const qint64 giorno = q.giorno.toJulianDay();
        if (q.soloGiorno)
            return m_giorniDiTutte.contains(giorno);
        return m_istanti.contains(q.chiave()) || m_giorni.contains(giorno);
    }

private:
    QSet<qint64> m_istanti;
    QSet<qint64> m_giorni;
    QSet<qint64> m_giorniDiTutte;
};

class TLettoreEventi
{
public:
    TLettoreEventi(icalcomponent* calendario, const TPeriodo& periodo, TLettura& lettura)
        : m_calendario(calendario), m_periodo(periodo), m_lettura(lettura)
    {
    }

    void leggi()
    {
        // The series of each UID, and the events replacing one of its repetitions.
        std::vector<icalcomponent*> eventi;
        QHash<QString, icalcomponent*> serie;
        for (icalcomponent* e =
                 icalcomponent_get_first_component(m_calendario, ICAL_VEVENT_COMPONENT);
             e; e = icalcomponent_get_next_component(m_calendario, ICAL_VEVENT_COMPONENT)) {
            eventi.push_back(e);
            if (!variazione(e) && ripetuto(e)) {
                const QString u = uid(e);
                if (!serie.contains(u))
                    serie.insert(u, e); // the first series of a UID stays
            }
        }
        // Each event with the series it belongs to (none for a single event).
        std::vector<icalcomponent*> serieDi;
        serieDi.reserve(eventi.size());
        std::map<icalcomponent*, std::vector<icalcomponent*>> variazioni;
        for (icalcomponent* e : eventi) {
            serieDi.push_back(serie.value(uid(e)));
            if (variazione(e) && serieDi.back())
                variazioni[serieDi.back()].push_back(e);
        }

        for (std::size_t i = 0; i < eventi.size(); ++i) {
            icalcomponent* e = eventi[i];
            if (variazione(e) && serieDi[i])
                continue; // read with its series
            if (serieDi[i] == e)
                leggiSerie(e, variazioni[e]);
            else
                leggiSingolo(e);
        }
    }

private:
    static QString uid(icalcomponent* e) { return testo(icalcomponent_get_uid(e)); }
    static bool variazione(icalcomponent* e)
    {
        return icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY) != nullptr;
    }

    // The event's start, in this machine's time.
    std::optional<TQuando> inizio(icalcomponent* e, bool& zonaIgnota) const
    {
        icalproperty* p = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
        if (!p)
            return std::nullopt;
        return quando(conZona(icalproperty_get_dtstart(p), p, m_calendario, zonaIgnota));
    }

    void aggiungi(TEvento e, const TQuando& q, bool zonaIgnota)
    {
        if (m_lettura.eventi.size() >= std::size_t(MaxEventi))
            throw ECalendarioNonValido(
                QStringLiteral("il file darebbe più di %1 appuntamenti").arg(MaxEventi));
        e.giorno = q.giorno;
        e.ora = QTime(q.ora.hour(), q.ora.minute());
        e.secondiTolti = q.ora.second() != 0 || q.ora.msec() != 0;
        e.fusoSconosciuto = zonaIgnota;
        m_lettura.eventi.push_back(std::move(e));
    }

    bool nelPeriodo(const TQuando& q) const
    {
        return q.giorno >= m_periodo.dal && q.giorno <= m_periodo.al;
    }

    void leggiSingolo(icalcomponent* e)
    {
        if (annullato(e)) {
            ++m_lettura.annullati;
            return;
        }
        bool zonaIgnota = false;
        const auto q = inizio(e, zonaIgnota);
        if (!q) {
            ++m_lettura.senzaInizio;
            return;
        }
        aggiungi(datiDi(e), *q, zonaIgnota);
    }

    void leggiSerie(icalcomponent* e, const std::vector<icalcomponent*>& variazioni)
    {
        if (annullato(e)) {
            ++m_lettura.annullati;
            return;
        }
        bool zonaIgnota = false;
        icalproperty* dtstart = icalcomponent_get_first_property(e, ICAL_DTSTART_PROPERTY);
        const icaltimetype primo =
            dtstart ? conZona(icalproperty_get_dtstart(dtstart), dtstart, m_calendario, zonaIgnota)
                    : icaltime_null_time();
        const auto primoQuando = quando(primo);
        if (!primoQuando) {
            ++m_lettura.senzaInizio;
            return;
        }

        TEsclusioni esclusioni;
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(e, ICAL_EXDATE_PROPERTY)) {
            bool ignota = false;
            if (const auto q = quando(conZona(icalproperty_get_exdate(p), p, m_calendario, ignota)))
                esclusioni.aggiungi(*q);
        }
        for (icalcomponent* v : variazioni) {
            icalproperty* p = icalcomponent_get_first_property(v, ICAL_RECURRENCEID_PROPERTY);
            bool ignota = false;
            if (const auto q =
                    quando(conZona(icalproperty_get_recurrenceid(p), p, m_calendario, ignota)))
                esclusioni.aggiungi(*q);
        }

        const TEvento dati = datiDi(e);
        QSet<qint64> visti;
        int passi = 0;
        bool troppe = false;
        // One repetition: false once the series has given as many as it may.
        const auto ripetizione = [&](const TQuando& q) {
            if (++passi > MaxRipetizioni) {
                troppe = true;
                return false;
            }
            if (visti.contains(q.chiave()) || esclusioni.esclude(q))
                return true;
            visti.insert(q.chiave());
            if (nelPeriodo(q))
                aggiungi(dati, q, zonaIgnota);
            else
                ++m_lettura.fuoriPeriodo;
            return true;
        };

        bool continua = ripetizione(*primoQuando);
        bool senzaFine = false;
        bool nonGestita = false;
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY);
             p && continua; p = icalcomponent_get_next_property(e, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype regola = icalproperty_get_rrule(p);
            if (regola.freq == ICAL_NO_RECURRENCE)
                continue;
            if (regolaNonGestita(regola)) {
                nonGestita = true;
                continue;
            }
            const bool infinita = regola.count == 0 && icaltime_is_null_time(regola.until);
            const TIteratore iteratore(icalrecur_iterator_new(regola, primo));
            if (!iteratore)
                continue;
            for (icaltimetype t = icalrecur_iterator_next(iteratore.get());
                 !icaltime_is_null_time(t) && continua;
                 t = icalrecur_iterator_next(iteratore.get())) {
                const auto q = quando(t);
                if (!q)
                    continue;
                // What an endless series does after the period is not looked at.
                if (infinita && q->giorno > m_periodo.al) {
                    senzaFine = true;
                    break;
                }
                continua = ripetizione(*q);
            }
        }
        for (icalproperty* p = icalcomponent_get_first_property(e, ICAL_RDATE_PROPERTY);
             p && continua; p = icalcomponent_get_next_property(e, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype data = icalproperty_get_rdate(p);
            const icaltimetype t = icaltime_is_null_time(data.time) ? data.period.start : data.time;
            bool ignota = false;
            if (const auto q = quando(conZona(t, p, m_calendario, ignota)))
                continua = ripetizione(*q);
        }
        m_lettura.troppeRipetizioni += troppe ? 1 : 0;
        m_lettura.senzaFine += senzaFine ? 1 : 0;
        m_lettura.ripetizioniNonGestite += nonGestita ? 1 : 0;

        // A replaced repetition, at its own start with its own texts.
        for (icalcomponent* v : variazioni) {
            if (annullato(v)) {
                ++m_lettura.annullati;
                continue;
            }
            bool ignota = false;
            const auto q = inizio(v, ignota);
            if (!q)
                ++m_lettura.senzaInizio;
            else if (!nelPeriodo(*q))
                ++m_lettura.fuoriPeriodo;
            else
                aggiungi(datiDi(v), *q, ignota);
        }
    }

    icalcomponent* m_calendario;
    const TPeriodo& m_periodo;
    TLettura& m_lettura;
};

} // namespace

void leggiEventi(icalcomponent* calendario, const TPeriodo& periodo, TLettura& lettura)
{
    TLettoreEventi(calendario, periodo, lettura).leggi();
}

} // namespace agenda::ical
