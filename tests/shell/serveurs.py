#!/usr/bin/python3
"""Local mail and file servers for the tests of the network layer.

  serveurs.py smtp  --dossier D [--tls aucun|starttls|implicite] [--auth U:P]
                    [--auth-sans-tls] [--refuser ADRESSE] [--autre-ca]
  serveurs.py ftp   --dossier D --racine R --auth U:P [--tls aucun|explicite]
                    [--tls-obligatoire] [--autre-ca] [--taille-fausse]
                    [--sans-mlsd]
  serveurs.py muet  (accepts connections and never answers)

Every server listens on 127.0.0.1 on a free port and prints "PRET <port>"
once it is ready. It ends when its standard input closes (the test that
started it ended, whatever the way) or after --duree seconds. D receives
the certificates (made on first use: ca.pem is the authority the tests
trust, autre-ca.pem one they do not), the received mails (one JSON file
each), and a journal of the commands (passwords left out).
"""
import argparse
import asyncio
import base64
import datetime
import email
import email.header
import email.policy
import hashlib
import ipaddress
import json
import os
import socket
import ssl
import sys
import threading
import time


def certificats(dossier):
    """Makes (once) two authorities and a server certificate signed by each."""
    os.makedirs(dossier, exist_ok=True)
    if os.path.exists(os.path.join(dossier, 'serveur-autre.key')):
        return
    from cryptography import x509
    from cryptography.hazmat.primitives import hashes, serialization
    from cryptography.hazmat.primitives.asymmetric import ec
    from cryptography.x509.oid import NameOID

    maintenant = datetime.datetime.utcnow() - datetime.timedelta(days=1)
    fin = maintenant + datetime.timedelta(days=30)

    def ecrire(nom, donnees):
        with open(os.path.join(dossier, nom), 'wb') as f:
            f.write(donnees)

    def cle_pem(cle):
        return cle.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                 serialization.NoEncryption())

    for suffixe in ('', '-autre'):
        cle_ca = ec.generate_private_key(ec.SECP256R1())
        nom_ca = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, 'Autorite essai' + suffixe)])
        ca = (x509.CertificateBuilder().subject_name(nom_ca).issuer_name(nom_ca)
              .public_key(cle_ca.public_key()).serial_number(x509.random_serial_number())
              .not_valid_before(maintenant).not_valid_after(fin)
              .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
              .add_extension(x509.KeyUsage(digital_signature=True, content_commitment=False,
                                           key_encipherment=False, data_encipherment=False,
                                           key_agreement=False, key_cert_sign=True, crl_sign=True,
                                           encipher_only=False, decipher_only=False), critical=True)
              .add_extension(x509.SubjectKeyIdentifier.from_public_key(cle_ca.public_key()), critical=False)
              .sign(cle_ca, hashes.SHA256()))
        cle = ec.generate_private_key(ec.SECP256R1())
        cert = (x509.CertificateBuilder()
                .subject_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, 'localhost')]))
                .issuer_name(nom_ca).public_key(cle.public_key())
                .serial_number(x509.random_serial_number())
                .not_valid_before(maintenant).not_valid_after(fin)
                .add_extension(x509.SubjectAlternativeName([
                    x509.DNSName('localhost'), x509.IPAddress(ipaddress.ip_address('127.0.0.1'))]),
                    critical=False)
                .add_extension(x509.BasicConstraints(ca=False, path_length=None), critical=True)
                .add_extension(x509.ExtendedKeyUsage([x509.oid.ExtendedKeyUsageOID.SERVER_AUTH]),
                               critical=False)
                .add_extension(x509.AuthorityKeyIdentifier.from_issuer_public_key(cle_ca.public_key()),
                               critical=False)
                .sign(cle_ca, hashes.SHA256()))
        ecrire('ca%s.pem' % suffixe, ca.public_bytes(serialization.Encoding.PEM))
        ecrire('serveur%s.pem' % suffixe, cert.public_bytes(serialization.Encoding.PEM))
        ecrire('serveur%s.key' % suffixe, cle_pem(cle))


def fichiers_certificat(args):
    certificats(args.dossier)
    s = '-autre' if args.autre_ca else ''
    return (os.path.join(args.dossier, 'serveur%s.pem' % s), os.path.join(args.dossier, 'serveur%s.key' % s))


def journal(args, ligne):
    with open(os.path.join(args.dossier, 'journal.txt'), 'a') as f:
        f.write(ligne + '\n')


def surveiller(duree):
    """Ends the process when the standard input closes or the time is up."""
    def lire():
        try:
            while sys.stdin.buffer.read(1024):
                pass
        finally:
            os._exit(0)

    def minuter():
        time.sleep(duree)
        os._exit(3)

    threading.Thread(target=lire, daemon=True).start()
    threading.Thread(target=minuter, daemon=True).start()


def pret(port):
    sys.stdout.write('PRET %d\n' % port)
    sys.stdout.flush()


# --- mail -----------------------------------------------------------------------------------

def decoder(valeur):
    if valeur is None:
        return None
    return str(email.header.make_header(email.header.decode_header(str(valeur))))


def analyser_mail(brut):
    m = email.message_from_bytes(brut, policy=email.policy.compat32)
    r = {'entetes': [[k, str(v)] for k, v in m.items()], 'objet': decoder(m['Subject']),
         'de': decoder(m['From']), 'a': decoder(m['To']), 'type': m.get_content_type(),
         'corps': None, 'charset': None, 'encodage': None, 'pieces': []}
    for partie in m.walk():
        if partie.is_multipart():
            continue
        nom = partie.get_filename()
        if nom is None and partie.get_content_type() == 'text/plain' and r['corps'] is None:
            r['charset'] = partie.get_content_charset()
            r['encodage'] = partie.get('Content-Transfer-Encoding')
            r['corps'] = partie.get_payload(decode=True).decode(r['charset'] or 'ascii')
        else:
            donnees = partie.get_payload(decode=True) or b''
            r['pieces'].append({'nom': decoder(nom), 'taille': len(donnees),
                                'sha256': hashlib.sha256(donnees).hexdigest()})
    return r


def serveur_smtp(args):
    from aiosmtpd.smtp import SMTP, AuthResult

    dossier = args.dossier
    compteur = [0]
    contexte = None
    if args.tls != 'aucun':
        cert, cle = fichiers_certificat(args)
        contexte = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexte.load_cert_chain(cert, cle)
    utilisateur, mot_de_passe = (args.auth.split(':', 1) if args.auth else (None, None))

    class Gestionnaire:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if args.refuser and address.lower() == args.refuser.lower():
                return '550 5.1.1 Destinataire refuse'
            envelope.rcpt_tos.append(address)
            return '250 OK'

        async def handle_DATA(self, server, session, envelope):
            compteur[0] += 1
            r = analyser_mail(envelope.original_content or envelope.content)
            r['expediteur'] = envelope.mail_from
            r['destinataires'] = envelope.rcpt_tos
            r['tls'] = sous_tls(server, session)
            r['authentifie'] = session.authenticated
            nom = os.path.join(dossier, 'mail-%03d.json' % compteur[0])
            with open(nom + '.tmp', 'w') as f:
                json.dump(r, f)
            os.rename(nom + '.tmp', nom)
            return '250 Message accepte'

    def sous_tls(server, session):
        # STARTTLS sets the session's ssl; implicit TLS shows in the transport.
        return session.ssl is not None or server.transport.get_extra_info('ssl_object') is not None

    def authentifier(server, session, envelope, mechanism, auth_data):
        journal(args, 'AUTH %s tls=%s' % (mechanism, sous_tls(server, session)))
        ok = (utilisateur is not None and auth_data.login.decode() == utilisateur
              and auth_data.password.decode() == mot_de_passe)
        return AuthResult(success=ok)

    class Session(SMTP):
        async def smtp_AUTH(self, arg):
            journal(args, 'AUTH-DEMANDE tls=%s' % sous_tls(self, self.session))
            return await super().smtp_AUTH(arg)

    def fabrique():
        options = dict(hostname='essai.local', decode_data=False, data_size_limit=0)
        if args.tls == 'starttls':
            options['tls_context'] = contexte
        if args.auth:
            options['authenticator'] = authentifier
            options['auth_require_tls'] = not args.auth_sans_tls
        return Session(Gestionnaire(), **options)

    async def principal():
        boucle = asyncio.get_running_loop()
        serveur = await boucle.create_server(fabrique, '127.0.0.1', 0,
                                             ssl=contexte if args.tls == 'implicite' else None)
        pret(serveur.sockets[0].getsockname()[1])
        await asyncio.Event().wait()

    asyncio.run(principal())


# --- files ----------------------------------------------------------------------------------

def serveur_ftp(args):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
    from pyftpdlib.servers import FTPServer

    utilisateur, mot_de_passe = args.auth.split(':', 1)
    autorisations = DummyAuthorizer()
    autorisations.add_user(utilisateur, mot_de_passe, args.racine, perm='elradfmwMT')
    base = TLS_FTPHandler if args.tls == 'explicite' else FTPHandler

    class Gestionnaire(base):
        authorizer = autorisations
        banner = 'Serveur essai'
        auth_failed_timeout = 0
        timeout = 60
        if args.sans_mlsd:
            proto_cmds = {k: v for k, v in base.proto_cmds.items() if k not in ('MLSD', 'MLST')}

        def pre_process_command(self, line, cmd, arg):
            journal(args, 'PASS ****' if cmd == 'PASS' else line)
            return super().pre_process_command(line, cmd, arg)

        def ftp_SIZE(self, path):
            if args.taille_fausse:
                try:
                    taille = os.path.getsize(path)
                except OSError:
                    return super().ftp_SIZE(path)
                self.respond('213 %d' % (taille + 1))
                return None
            return super().ftp_SIZE(path)

    class CanalDonnees(TLS_DTPHandler):
        # libcurl starts the TLS handshake of a data connection as soon as it
        # is open, before the command that uses it; this server would take
        # that early activity for a closed connection and drop it.
        def readable(self):
            if not self._initialized and not self.receive:
                return self._ssl_accepting or self._ssl_want_read
            return super().readable()

    if args.tls == 'explicite':
        Gestionnaire.dtp_handler = CanalDonnees
        Gestionnaire.certfile, Gestionnaire.keyfile = fichiers_certificat(args)
        Gestionnaire.tls_control_required = args.tls_obligatoire
        Gestionnaire.tls_data_required = args.tls_obligatoire
    serveur = FTPServer(('127.0.0.1', 0), Gestionnaire)
    pret(serveur.address[1])
    serveur.serve_forever()


def serveur_muet(args):
    s = socket.socket()
    s.bind(('127.0.0.1', 0))
    s.listen(16)
    pret(s.getsockname()[1])
    gardes = []
    while True:
        c, _ = s.accept()
        gardes.append(c)


def main():
    p = argparse.ArgumentParser()
    p.add_argument('genre', choices=['smtp', 'ftp', 'muet', 'certificats'])
    p.add_argument('--dossier', default='.')
    p.add_argument('--racine')
    p.add_argument('--tls', default='aucun')
    p.add_argument('--auth')
    p.add_argument('--auth-sans-tls', action='store_true')
    p.add_argument('--refuser')
    p.add_argument('--autre-ca', action='store_true')
    p.add_argument('--tls-obligatoire', action='store_true')
    p.add_argument('--taille-fausse', action='store_true')
    p.add_argument('--sans-mlsd', action='store_true')
    p.add_argument('--duree', type=float, default=90)
    args = p.parse_args()
    if args.genre == 'certificats':
        certificats(args.dossier)
        return
    surveiller(args.duree)
    {'smtp': serveur_smtp, 'ftp': serveur_ftp, 'muet': serveur_muet}[args.genre](args)


if __name__ == '__main__':
    main()
