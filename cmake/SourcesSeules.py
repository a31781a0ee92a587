#!/usr/bin/env python3
"""Each source of a unity build checked alone, where its group could hide a fault.

A unity build compiles several sources as one translation unit: a source
that forgets an include compiles there as long as a source before it in its
group includes the header. Compiling every source alone again would cost
more than the unity build saves (each one parses the model's headers anew),
so this script first finds the sources the group could be hiding something
from, then compiles those alone:

- for each source, the project headers it reaches through its own includes
  (followed through the include roots of its target), and those the sources
  before it in its group reach besides;
- a source is suspect when it names something (a token of its text) that
  one of those other headers declares at file scope (a class, a function, a
  constant, a macro: cmake/GroupesUnite.py reads them; Qt's classes and
  names of one or two letters left out) and that no header of its own
  mentions at all;
- each suspect is compiled alone with the flags of its target (include
  roots, definitions, warnings, the precompiled header of the standard
  library, Qt or GoogleTest), syntax only. Most suspects compile (the name
  was a local one, or a member); one that does not fails the check, with the
  compiler's message.

The names alone do not see a source that never names what it lacks: a
class its own headers only declare ahead, whose definition a source before
it brings (a member's `std::unique_ptr<class T>` converted to a base
pointer, say), compiles in the group and not alone, and no token of the
source tells. Compiling every source alone sees it, but costs about 6,000
CPU seconds for the tree: over fifty minutes on two cores, twice the test
command's budget. So every source is compiled alone once, on a commit that
cmake/SourcesVerifiees names (--tout --noter writes it there when all pass),
and from then on the check compiles alone, besides the suspects:

- every source that changed since that commit (committed or not);
- every source that reaches, through its own includes, a header that
  changed since that commit (a header that drops an include takes it from
  every source that relied on it).

A source that compiled alone on that commit and has neither changed nor
reached a changed header still compiles alone: together, the check sees
every source. Where that commit cannot be found (no git, a history without
it), only the suspects are, and the check says so: every source alone would
take longer than the whole test command may. Standard library and Qt headers come
from the precompiled header in the real build as in this check, so a source
that forgets one of those is not seen.

  SourcesSeules.py <build folder> [jobs] [--tout] [--noter]

The build folder is one configured with KOVA_UNITE=ON and built (the
precompiled headers and the generated sources it reads are the build's).
--tout compiles every source alone, suspect or not (slow: several CPU
seconds per source); --noter then writes the current commit to
cmake/SourcesVerifiees when every source compiled and the tree holds no
uncommitted change, to be committed. Without --tout, --noter does the same
after a check that started from the commit named there: what that commit
compiled alone and what changed since, compiled alone now, are every
source, so the new commit may be named in its place.
"""

import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from GroupesUnite import _JETONS, noms_declares  # noqa: E402

_COMPILATEUR = re.compile(r"(^|/)(c\+\+|g\+\+|clang\+\+)(-[0-9.]+)?$")
_INCLUSION_UNITE = re.compile(r'^#include\s+"([^"]+\.cpp)"', re.M)
_QT = re.compile(r"Q[A-Z]")
_INCLUSION = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def groupes(dossier):
    """(sources in order, compiler arguments without source nor output, directory, include roots) per unity file."""
    with open(os.path.join(dossier, "compile_commands.json"), encoding="utf-8") as f:
        entrees = json.load(f)
    for e in entrees:
        unite = e["file"]
        if "/Unity/unity_" not in unite:
            continue
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        # The compiler cache's launcher (and its environment) left out.
        debut = next((i for i, a in enumerate(args) if _COMPILATEUR.search(a)), 0)
        args = args[debut:]
        propres, racines = [], []
        i = 0
        while i < len(args):
            a = args[i]
            if a in ("-o", "-MF", "-MT", "-MQ"):
                i += 2
                continue
            if a in ("-c", "-MD", "-MMD") or a == unite:
                i += 1
                continue
            if a == "-I" or a == "-isystem":
                racines.append(os.path.join(e["directory"], args[i + 1]))
            elif a.startswith("-I"):
                racines.append(os.path.join(e["directory"], a[2:]))
            propres.append(a)
            i += 1
        with open(unite, encoding="utf-8") as f:
            sources = _INCLUSION_UNITE.findall(f.read())
        yield sources, propres, e["directory"], racines


class Lecteur:
    """The texts, includes, tokens and file-scope names of the project's files, each read once."""

    def __init__(self):
        self.textes, self.jetons, self.noms, self.fermetures = {}, {}, {}, {}

    def texte(self, chemin):
        if chemin not in self.textes:
            try:
                with open(chemin, encoding="utf-8", errors="replace") as f:
                    self.textes[chemin] = f.read()
            except OSError:
                self.textes[chemin] = ""
        return self.textes[chemin]

    def jetons_de(self, chemin):
        if chemin not in self.jetons:
            self.jetons[chemin] = {m.group() for m in _JETONS.finditer(self.texte(chemin)) if m.lastgroup == "id"}
        return self.jetons[chemin]

    def noms_de(self, chemin):
        if chemin not in self.noms:
            self.noms[chemin] = noms_declares(self.texte(chemin))
        return self.noms[chemin]

    def fermeture(self, chemin, racines):
        """The project headers a file reaches through its includes (itself left out). A file's
        includes are found in its own folder, then in the include roots (those of every target
        together: which roots a target may use is the layers' check, not this one's)."""
        cle = chemin
        if cle in self.fermetures:
            return self.fermetures[cle]
        self.fermetures[cle] = frozenset()  # an include cycle stops here
        vus = set()
        for nom in _INCLUSION.findall(self.texte(chemin)):
            for d in (os.path.dirname(chemin),) + racines:
                h = os.path.normpath(os.path.join(d, nom))
                if os.path.isfile(h):
                    vus.add(h)
                    vus |= self.fermeture(h, racines)
                    break
        self.fermetures[cle] = frozenset(vus)
        return self.fermetures[cle]


_RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
_VERIFIEES = os.path.join(_RACINE, "cmake", "SourcesVerifiees")


def _git(*args):
    # The clone may belong to another user than the one running the check.
    try:
        r = subprocess.run(["git", "-c", "safe.directory=*", "-C", _RACINE] + list(args), stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True)
    except OSError:
        return None
    return r.stdout if r.returncode == 0 else None


def changes_depuis_verification():
    """The project's files (real paths) changed since the commit on which every source compiled
    alone, committed or not; None when that commit is not known here."""
    try:
        with open(_VERIFIEES, encoding="utf-8") as f:
            base = f.read().split()[0]
    except (OSError, IndexError):
        return None, "no verified commit in cmake/SourcesVerifiees"
    if _git("cat-file", "-e", base + "^{commit}") is None:
        return None, "the verified commit %s is not in this history" % base[:12]
    noms = set()
    for sortie in (_git("diff", "--name-only", base), _git("ls-files", "--others", "--exclude-standard")):
        if sortie is None:
            return None, "git cannot compare with %s" % base[:12]
        noms |= {os.path.realpath(os.path.join(_RACINE, n)) for n in sortie.splitlines() if n}
    return noms, base


def suspects(dossier, tout, changes=frozenset()):
    lecteur = Lecteur()
    travaux = []
    liste = list(groupes(dossier))
    toutes = []
    for _, _, _, racines in liste:
        for r in racines:
            r = os.path.realpath(r)
            if r not in toutes:
                toutes.append(r)
    toutes = tuple(toutes)
    for sources, args, repertoire, _ in liste:
        avant = set()
        for s in sources:
            reel = os.path.realpath(s)
            propres = lecteur.fermeture(reel, toutes)
            suspect = tout or reel in changes or not changes.isdisjoint(propres)
            if not suspect and avant - propres:
                connus = set(lecteur.noms_de(s))
                for h in propres:
                    connus |= lecteur.jetons_de(h)
                declares = set()
                for h in avant - propres:
                    declares |= lecteur.noms_de(h)
                # Qt's classes (a header may declare one ahead) come from Qt, and one or two
                # letters are a local's name.
                declares = {n for n in declares if len(n) > 2 and not _QT.match(n)}
                suspect = bool((declares - connus) & lecteur.jetons_de(s))
            if suspect:
                travaux.append((s, args + ["-fsyntax-only", s], repertoire))
            avant |= propres
    return travaux


def verifier(travail):
    source, args, dossier = travail
    r = subprocess.run(args, cwd=dossier, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return source, r.returncode, r.stdout


def main():
    options = [a for a in sys.argv[1:] if a.startswith("--")]
    positions = [a for a in sys.argv[1:] if not a.startswith("--")]
    if not positions:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    dossier = positions[0]
    jobs = int(positions[1]) if len(positions) > 1 else (os.cpu_count() or 2)
    if not any(True for _ in groupes(dossier)):
        print("SourcesSeules.py: no unity file in %s (configure it with KOVA_UNITE=ON and build it)" % dossier,
              file=sys.stderr)
        return 2
    tout = "--tout" in options
    changes = frozenset()
    depuis_verification = tout
    if not tout:
        changes, base = changes_depuis_verification()
        if changes is None:
            # Every source alone would take longer than the whole test command may: the
            # suspects only, and said.
            print("NOT every source checked (%s): the suspects only; "
                  "`SourcesSeules.py <build> <jobs> --tout` checks them all" % base)
            changes = frozenset()
        else:
            print("compiled alone: the suspects, and what changed since %s (every source compiled alone there)"
                  % base[:12])
            depuis_verification = True
    travaux = suspects(dossier, tout, changes)
    echecs = []
    with ThreadPoolExecutor(max_workers=jobs) as p:
        for source, code, sortie in p.map(verifier, travaux):
            if code != 0:
                echecs.append(source)
                sys.stderr.write(sortie)
            elif sortie.strip():
                sys.stdout.write(sortie)
    print("%d sources compiled alone, %d failed" % (len(travaux), len(echecs)))
    for s in echecs:
        print("  does not compile alone: %s" % s, file=sys.stderr)
    if not echecs and depuis_verification and "--noter" in options:
        tete = _git("rev-parse", "HEAD")
        if tete and _git("status", "--porcelain", "--untracked-files=no") == "":
            with open(_VERIFIEES, "w", encoding="utf-8") as f:
                f.write(tete.strip() + "\n")
            print("cmake/SourcesVerifiees: %s (to be committed)" % tete.strip()[:12])
        else:
            print("cmake/SourcesVerifiees unchanged: the tree holds uncommitted changes", file=sys.stderr)
    return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
