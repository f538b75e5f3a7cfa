#!/usr/bin/env python3
"""Which folder of the program includes which.

Every #include "x.h" of a program file (*.h, *.cpp) that names a header of
another folder of the tree is an arrow from the file's folder to the
header's. Prints each arrow with its count. With --verifie, also fails when
an arrow runs up the house, from a folder to one above it or beside it:

    logic/, socle/  <-  platform/, report/  <-  ranking/, about/  <-  app/

Run from anywhere in the repository: python3 scripts/graphe-inclusions.py
"""
import collections
import os
import re
import sys

NIVEAUX = {"logic": 0, "socle": 0, "platform": 1, "report": 1, "ranking": 2, "about": 2, "app": 3}

racine = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
fichiers = []
for dossier in NIVEAUX:
    for base, _, noms in os.walk(os.path.join(racine, dossier)):
        fichiers += [os.path.relpath(os.path.join(base, n), racine)
                     for n in noms if n.endswith((".h", ".cpp"))]

par_nom = collections.defaultdict(list)
for f in fichiers:
    par_nom[os.path.basename(f)].append(f)

fleches = collections.Counter()
inclusion = re.compile(r'\s*#\s*include\s+"([^"]+)"')
for f in fichiers:
    with open(os.path.join(racine, f), encoding="utf-8", errors="replace") as texte:
        for ligne in texte:
            m = inclusion.match(ligne)
            if not m:
                continue
            for cible in par_nom.get(os.path.basename(m.group(1)), []):
                de, vers = f.split(os.sep)[0], cible.split(os.sep)[0]
                if de != vers:
                    fleches[(de, vers)] += 1

montantes = []
for (de, vers), n in sorted(fleches.items()):
    monte = NIVEAUX[vers] >= NIVEAUX[de]
    print(f"{de + '/':10} -> {vers + '/':10} {n:3}{'   vers le haut' if monte else ''}")
    if monte:
        montantes.append((de, vers))

if "--verifie" in sys.argv[1:] and montantes:
    print(f"{len(montantes)} inclusion(s) vers le haut", file=sys.stderr)
    sys.exit(1)
