#!/usr/bin/python3
"""A real SMTP server (aiosmtpd) on a free loopback port, for the tests of the notice mails.

It prints one JSON object a line on its standard output: first {"porta": N}, then one line for
every login attempt ({"auth": mechanism, "user": ..., "ok": ...}) and for every message it
accepts ({"messaggio": {...}}). It ends when its standard input closes (the test, or the test
program, is gone) or after --durata seconds, whichever comes first.
"""
import argparse
import asyncio
import hmac
import json
import os
import ssl
import sys
import threading
import time

from aiosmtpd.smtp import SMTP, AuthResult

MECCANISMI = {"PLAIN", "LOGIN", "CRAM-MD5"}


def scrivi(oggetto):
    sys.stdout.write(json.dumps(oggetto) + "\n")
    sys.stdout.flush()


def argomenti():
    p = argparse.ArgumentParser()
    p.add_argument("--modo", default="normale",
                   choices=["normale", "muto", "cade-in-data", "rifiuta-rcpt"])
    p.add_argument("--meccanismi", default="PLAIN,LOGIN,CRAM-MD5",
                   help="the AUTH mechanisms announced, comma-separated; empty for none")
    p.add_argument("--utente", default=None)
    p.add_argument("--password", default="")
    p.add_argument("--certificato", default=None)
    p.add_argument("--chiave", default=None)
    p.add_argument("--tls", default="nessuno", choices=["nessuno", "starttls", "implicito"])
    p.add_argument("--durata", type=float, default=120.0)
    return p.parse_args()


class Gestore:
    def __init__(self, a):
        self.a = a

    def cifrato(self, server):
        return server.transport.get_extra_info("ssl_object") is not None

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.a.modo == "rifiuta-rcpt":
            return "550 5.1.1 Destinatario sconosciuto"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if self.a.modo == "cade-in-data":
            server.transport.abort()
            return "421 4.3.0 Chiuso"
        scrivi({"messaggio": {
            "ehlo": session.host_name,
            "tls": self.cifrato(server),
            "autenticato": bool(session.authenticated),
            "mittente": envelope.mail_from,
            "destinatari": envelope.rcpt_tos,
            "testo": envelope.original_content.decode("latin-1"),
        }})
        return "250 OK messaggio accettato"

    async def auth_CRAM__MD5(self, server, args):
        sfida = b"<%d.%d@localhost>" % (os.getpid(), time.time_ns())
        risposta = await server.challenge_auth(sfida)
        if not isinstance(risposta, bytes) or b" " not in risposta:
            return AuthResult(success=False, handled=False)
        utente, firma = risposta.rsplit(b" ", 1)
        attesa = hmac.new(self.a.password.encode(), sfida, "md5").hexdigest().encode()
        ok = self.a.utente is not None and utente == self.a.utente.encode() and firma == attesa
        scrivi({"auth": "CRAM-MD5", "user": utente.decode("utf-8", "replace"), "ok": ok})
        return AuthResult(success=ok, handled=False)


def autenticatore(a):
    def controlla(server, session, envelope, mechanism, auth_data):
        ok = (a.utente is not None and auth_data.login == a.utente.encode()
              and auth_data.password == a.password.encode())
        scrivi({"auth": mechanism, "user": auth_data.login.decode("utf-8", "replace"), "ok": ok})
        return AuthResult(success=ok, handled=False)
    return controlla


async def muto(reader, writer):
    # Takes the connection and never says a word.
    while await reader.read(4096):
        pass
    writer.close()


async def principale(a):
    loop = asyncio.get_running_loop()
    contesto = None
    if a.tls != "nessuno":
        contesto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contesto.load_cert_chain(a.certificato, a.chiave)
    if a.modo == "muto":
        server = await asyncio.start_server(muto, "127.0.0.1", 0)
    else:
        offerti = {m for m in a.meccanismi.split(",") if m}
        gestore = Gestore(a)

        def protocollo():
            return SMTP(gestore, hostname="localhost",
                        tls_context=contesto if a.tls == "starttls" else None,
                        require_starttls=False,
                        authenticator=autenticatore(a), auth_require_tls=False,
                        auth_exclude_mechanism=sorted(MECCANISMI - offerti))
        server = await loop.create_server(protocollo, "127.0.0.1", 0,
                                          ssl=contesto if a.tls == "implicito" else None)
    scrivi({"porta": server.sockets[0].getsockname()[1]})
    await asyncio.sleep(a.durata)


def main():
    a = argomenti()

    def sorveglia():
        sys.stdin.read()
        os._exit(0)
    threading.Thread(target=sorveglia, daemon=True).start()
    asyncio.run(principale(a))
    os._exit(0)


if __name__ == "__main__":
    main()
