#!/usr/bin/env python3
"""Unity groups of one target's sources.

A unity build compiles several sources as one translation unit, so the names
each source keeps to itself (an anonymous namespace, `static`, a class or a
macro defined in the .cpp) meet the next source's. This script reads the
sources, finds the names each one declares at file scope, and puts the
sources in groups of at most N where no two share such a name: a clash
(a redefinition, or worse, an overload silently picked from the other file)
cannot happen inside a group. The same sources always give the same groups.

  GroupesUnite.py <taille> <sortie.cmake> <prefixe> [--dossier=<folder>] <source>...

writes set_source_files_properties(... UNITY_GROUP "<prefixe>_<n>") lines.
A source alone in its group is left out of the unity build. Sources of
different folders never share a group, except those under --dossier (a
library's folder and its rooms, which all see one another's headers).
"""

import os
import re
import sys

MOTS_CLES = {
    "alignas", "alignof", "auto", "bool", "break", "case", "catch", "char", "class", "const",
    "consteval", "constexpr", "constinit", "continue", "decltype", "default", "delete", "do",
    "double", "else", "enum", "explicit", "extern", "false", "float", "for", "friend", "goto",
    "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "nullptr",
    "operator", "private", "protected", "public", "return", "short", "signed", "sizeof",
    "static", "static_assert", "static_cast", "struct", "switch", "template", "this",
    "throw", "true", "try", "typedef", "typename", "union", "unsigned", "using", "virtual",
    "void", "volatile", "while", "int8_t", "int16_t", "int32_t", "int64_t", "uint8_t",
    "uint16_t", "uint32_t", "uint64_t", "size_t", "std", "requires", "concept",
}

_JETONS = re.compile(
    r"""
    (?P<ligne>\#[^\n]*(?:\\\n[^\n]*)*)          # a preprocessor line
  | (?P<com>//[^\n]*|/\*.*?\*/)                 # a comment
  | (?P<brut>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")  # a raw string
  | (?P<chaine>"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
  | (?P<id>[A-Za-z_]\w*)
  | (?P<ponct>::|[{}();=\[\],<>])
  | (?P<autre>\S)
    """,
    re.S | re.X,
)


def noms_declares(texte):
    """The names a source declares for itself at file scope."""
    noms = set()
    pile = []          # per open brace: "ns" (a namespace) or "bloc"
    instruction = []   # the tokens of the current declaration
    for m in _JETONS.finditer(texte):
        genre = m.lastgroup
        if genre == "ligne":
            d = re.match(r"#\s*define\s+([A-Za-z_]\w*)", m.group())
            if d:
                noms.add(d.group(1))
            continue
        if genre in ("com",):
            continue
        jeton = m.group()
        if genre in ("brut", "chaine"):
            jeton = '""'
        au_niveau_fichier = all(p == "ns" for p in pile)
        if jeton == "{":
            if au_niveau_fichier and instruction and instruction[0] == "namespace" and "(" not in instruction:
                pile.append("ns")
            elif au_niveau_fichier and instruction[:2] == ["extern", '""']:
                pile.append("ns")
            else:
                if au_niveau_fichier:
                    relever(instruction, noms)
                pile.append("bloc")
            instruction = []
        elif jeton == "}":
            if pile:
                pile.pop()
            instruction = []
        elif jeton == ";":
            if au_niveau_fichier:
                relever(instruction, noms)
            instruction = []
        elif au_niveau_fichier:
            instruction.append(jeton)
    return noms


def relever(instruction, noms):
    """Adds the name a file-scope declaration introduces."""
    if instruction[:1] == ["template"]:
        # template <...> declaration: the name follows the parameter list
        profondeur = 0
        for i, j in enumerate(instruction):
            if j == "<":
                profondeur += 1
            elif j == ">":
                profondeur -= 1
                if profondeur == 0:
                    relever(instruction[i + 1:], noms)
                    return
        return
    if not instruction or instruction[0] in ("namespace", "friend", "static_assert"):
        return
    if instruction[0] == "using" and "=" not in instruction:
        return
    if instruction[0] == "using":  # using Alias = ...
        if len(instruction) > 1:
            noms.add(instruction[1])
        return
    for i, j in enumerate(instruction):
        if j in ("struct", "class", "union", "enum"):
            k = i + 1
            while k < len(instruction) and instruction[k] in ("class", "struct"):
                k += 1
            if k < len(instruction) and re.match(r"[A-Za-z_]\w*$", instruction[k]) and instruction[k] not in MOTS_CLES:
                suivant = instruction[k + 1] if k + 1 < len(instruction) else ""
                if suivant != "::":
                    noms.add(instruction[k])
                    return
    # A function, or a variable: the last plain name before "(", "=", "[",
    # "{" or the end, that is not qualified (X::f defines a member of X).
    dernier = None
    for i, j in enumerate(instruction):
        if j in ("(", "=", "["):
            break
        if re.match(r"[A-Za-z_]\w*$", j) and j not in MOTS_CLES:
            precedent = instruction[i - 1] if i else ""
            dernier = None if precedent == "::" else j
        elif j == "::":
            pass
    # A macro's use at file scope (TEST_F(...) {, Q_DECLARE_METATYPE(...))
    # declares nothing of its own.
    if dernier and dernier != "operator" and not re.match(r"[A-Z][A-Z0-9_]+$", dernier):
        noms.add(dernier)


def grouper(sources, noms, taille):
    """The groups of one folder's sources."""
    # As many groups as the size asks, or as the most shared name needs;
    # the sources that clash with the most others are placed first, each in
    # the smallest group that can take it.
    partage = {}
    for s in sources:
        for nom in noms[s]:
            partage[nom] = partage.get(nom, 0) + 1
    nombre = max([-(-len(sources) // taille)] + list(partage.values()))
    conflits = {s: sum(partage[nom] - 1 for nom in noms[s]) for s in sources}
    groupes = [[[], set()] for _ in range(nombre)]  # [sources, names]
    for s in sorted(sources, key=lambda s: (-conflits[s], s)):
        libres = [g for g in groupes if len(g[0]) < taille and not (g[1] & noms[s])]
        if libres:
            g = min(libres, key=lambda g: len(g[0]))
        else:
            g = [[], set()]
            groupes.append(g)
        g[0].append(s)
        g[1] |= noms[s]
    return groupes


def main():
    taille = int(sys.argv[1])
    sortie, prefixe = sys.argv[2], sys.argv[3]
    reste = sys.argv[4:]
    dossier = None
    if reste and reste[0].startswith("--dossier="):
        dossier = os.path.normpath(reste[0][len("--dossier="):])
        reste = reste[1:]
    sources = sorted(reste)
    noms = {}
    for s in sources:
        with open(s, encoding="utf-8", errors="replace") as f:
            noms[s] = noms_declares(f.read())
    # Sources of different folders never share a group: the headers of
    # folders that do not see one another may declare the same name.
    dossiers = {}
    for s in sources:
        d = os.path.dirname(s)
        if dossier and (d == dossier or d.startswith(dossier + os.sep)):
            d = dossier
        dossiers.setdefault(d, []).append(s)
    groupes = []
    for d in sorted(dossiers):
        groupes += grouper(dossiers[d], noms, taille)
    for g in groupes:
        g[0].sort()
    lignes = []
    n = 0
    for membres, _ in groupes:
        if len(membres) < 2:
            continue
        n += 1
        chemins = " ".join('"%s"' % m for m in membres)
        lignes.append('set_source_files_properties(%s PROPERTIES UNITY_GROUP "%s_%d")' % (chemins, prefixe, n))
    contenu = "\n".join(lignes) + "\n"
    try:
        with open(sortie, encoding="utf-8") as f:
            if f.read() == contenu:
                return
    except OSError:
        pass
    with open(sortie, "w", encoding="utf-8") as f:
        f.write(contenu)


if __name__ == "__main__":
    main()
