"""The other calendar program of the iCalendar tests: Python's icalendar (Debian's python3).

    ical_peer.py leggi FILE    prints, as JSON, what icalendar reads in FILE
    ical_peer.py scrivi FILE   writes, with icalendar, the calendar the import test expects
"""

import datetime
import json
import sys

import icalendar
import pytz


def testo(valore):
    return None if valore is None else str(valore)


def secondi(trigger):
    return None if trigger is None else int(trigger.dt.total_seconds())


def leggi(percorso):
    with open(percorso, "rb") as f:
        grezzo = f.read()
    righe = grezzo.split(b"\r\n")
    calendario = icalendar.Calendar.from_ical(grezzo)
    eventi = []
    for evento in calendario.walk("VEVENT"):
        inizio = evento.decoded("DTSTART")
        allarmi = []
        for allarme in evento.walk("VALARM"):
            destinatari = allarme.get("ATTENDEE", [])
            if not isinstance(destinatari, list):
                destinatari = [destinatari]
            allarmi.append({
                "azione": testo(allarme.get("ACTION")),
                "trigger": secondi(allarme.get("TRIGGER")),
                "descrizione": testo(allarme.get("DESCRIPTION")),
                "oggetto": testo(allarme.get("SUMMARY")),
                "destinatari": [str(d) for d in destinatari],
            })
        eventi.append({
            "uid": testo(evento.get("UID")),
            "inizio": inizio.isoformat(),
            "fuso": inizio.tzinfo is not None,
            "oggetto": testo(evento.get("SUMMARY")),
            "descrizione": testo(evento.get("DESCRIPTION")),
            "priorita": evento.get("PRIORITY"),
            "timbro": evento.get("DTSTAMP") is not None,
            "allarmi": allarmi,
        })
    json.dump({
        "versione": testo(calendario.get("VERSION")),
        "prodotto": testo(calendario.get("PRODID")),
        # Every line ends with CR LF and none is longer than 75 octets.
        "soloCrLf": b"\n" not in grezzo.replace(b"\r\n", b""),
        "righeLunghe": sum(1 for r in righe if len(r) > 75),
        "eventi": eventi,
    }, sys.stdout, ensure_ascii=False)


def scrivi(percorso):
    calendario = icalendar.Calendar()
    calendario.add("prodid", "-//Peer Python//icalendar//IT")
    calendario.add("version", "2.0")
    new_york = pytz.timezone("America/New_York")

    def evento(uid, inizio, oggetto, **altro):
        e = icalendar.Event()
        e.add("uid", uid)
        e.add("dtstamp", datetime.datetime(2024, 5, 1, 8, 0, tzinfo=pytz.utc))
        e.add("dtstart", inizio)
        e.add("summary", oggetto)
        for chiave, valore in altro.items():
            e.add(chiave, valore)
        calendario.add_component(e)
        return e

    # 9.00 in New York on 20 May 2024 is 15.00 in Rome.
    riunione = evento("ny@peer", new_york.localize(datetime.datetime(2024, 5, 20, 9, 0)),
                      "Riunione a New York", description="Ordine del giorno:\nbilancio; città, più",
                      priority=1)
    allarme = icalendar.Alarm()
    allarme.add("action", "DISPLAY")
    allarme.add("description", "Riunione")
    allarme.add("trigger", datetime.timedelta(minutes=-30))
    riunione.add_component(allarme)
    posta = icalendar.Alarm()
    posta.add("action", "EMAIL")
    posta.add("summary", "Riunione")
    posta.add("description", "Riunione a New York")
    posta.add("trigger", datetime.timedelta(minutes=-30))
    posta.add("attendee", "mailto:anna@example.it")
    posta.add("attendee", "mailto:bob@example.it")
    riunione.add_component(posta)

    # 06.30 UTC on a winter day is 07.30 in Rome.
    evento("utc@peer", datetime.datetime(2024, 12, 2, 6, 30, tzinfo=pytz.utc), "Volo", priority=5)
    evento("giorno@peer", datetime.date(2024, 6, 2), "Festa della Repubblica")
    # Every Monday at 18.00 floating, four times, the second left out.
    evento("settimana@peer", datetime.datetime(2024, 5, 20, 18, 0), "Palestra",
           rrule={"freq": "weekly", "count": 4},
           exdate=datetime.datetime(2024, 5, 27, 18, 0))
    with open(percorso, "wb") as f:
        f.write(calendario.to_ical())


if __name__ == "__main__":
    {"leggi": leggi, "scrivi": scrivi}[sys.argv[1]](sys.argv[2])
