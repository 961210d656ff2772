"""The vCard tests' peer: Python's vobject (Debian's python3-vobject) reading and writing cards.

    vcard_peer.py leggi FILE    prints, as JSON, each card of FILE as vobject reads it: for each
                                property name (upper case) the list of its values, each with its
                                TYPE values (lower case, comma lists split) and its PREF
    vcard_peer.py scrivi FILE   reads contacts as JSON from standard input and writes them to FILE
                                as vobject serialises them (vCard 3.0, UTF-8)
"""

import json
import sys

import vobject


def valore(contenuto):
    v = contenuto.value
    if isinstance(v, vobject.vcard.Name):
        return [v.family, v.given, v.additional, v.prefix, v.suffix]
    if isinstance(v, vobject.vcard.Address):
        return [v.box, v.extended, v.street, v.city, v.region, v.code, v.country]
    return v


def parti(v):
    # vobject gives a part that held a comma list as a list.
    return ",".join(v) if isinstance(v, list) else v


def leggi(percorso):
    with open(percorso, encoding="utf-8", newline="") as f:
        testo = f.read()
    schede = []
    for scheda in vobject.readComponents(testo):
        proprieta = {}
        for contenuto in scheda.getChildren():
            tipi = []
            for t in contenuto.params.get("TYPE", []):
                tipi += [x.strip().lower() for x in t.split(",") if x.strip()]
            v = valore(contenuto)
            if isinstance(v, list):
                v = [parti(x) for x in v]
            proprieta.setdefault(contenuto.name.upper(), []).append(
                {"valore": v, "tipi": sorted(tipi),
                 "pref": contenuto.params.get("PREF", [""])[0]})
        schede.append(proprieta)
    json.dump(schede, sys.stdout, ensure_ascii=False)


def scrivi(percorso):
    contatti = json.load(sys.stdin)
    testo = ""
    for c in contatti:
        card = vobject.vCard()
        for nome, voci in c.items():
            for voce in voci:
                p = card.add(nome.lower())
                v = voce["valore"]
                if nome == "N":
                    v = vobject.vcard.Name(family=v[0], given=v[1])
                elif nome == "ADR":
                    v = vobject.vcard.Address(street=v[0], city=v[1], region=v[2], code=v[3],
                                              country=v[4])
                p.value = v
                if voce.get("tipi"):
                    p.type_paramlist = voce["tipi"]
        testo += card.serialize()
    with open(percorso, "w", encoding="utf-8", newline="") as f:
        f.write(testo)


if __name__ == "__main__":
    {"leggi": leggi, "scrivi": scrivi}[sys.argv[1]](sys.argv[2])
