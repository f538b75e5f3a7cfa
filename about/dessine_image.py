#!/usr/bin/env python3
"""Draws the About window's picture: 60 x 60 pixels, 16 colours, the four
card suits on four small cards lying on a green cloth. Writes a 4-bit
palette PNG with the standard library only. Given a side, it draws the same
picture that many pixels wide (the program's desktop icons): the suits are
drawn again at that size, the cards' edges grow with it.

    python3 about/dessine_image.py about/image2.png
    python3 about/dessine_image.py packaging/icones/128.png 128
"""
import math
import struct
import sys
import zlib

# The sixteen colours of the classic 16-colour palette.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
NOIR, VERT, GRIS, ROUGE, BLANC, ARGENT = 0, 2, 8, 9, 15, 7
COTE = 60


def dans_cercle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def dans_triangle(x, y, a, b, c):
    def cote(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    d1, d2, d3 = cote(a, b), cote(b, c), cote(c, a)
    negatif = d1 < 0 or d2 < 0 or d3 < 0
    positif = d1 > 0 or d2 > 0 or d3 > 0
    return not (negatif and positif)


def coeur(x, y, cx, cy, sens=1):
    # sens = -1 turns it upside down (the spade's leaf).
    v = (y - cy) * sens
    return (dans_cercle(x, v, cx - 3.6, -2.4, 4.1) or dans_cercle(x, v, cx + 3.6, -2.4, 4.1)
            or dans_triangle(x, v, (cx - 7.5, -0.6), (cx + 7.5, -0.6), (cx, 7.6)))


def pique(x, y, cx, cy):
    return (coeur(x, y, cx, cy - 1.8, -1)
            or dans_triangle(x, y, (cx, cy + 2.0), (cx - 3.6, cy + 8.2), (cx + 3.6, cy + 8.2)))


def carreau(x, y, cx, cy):
    return abs(x - cx) / 5.8 + abs(y - cy) / 8.2 <= 1.0


def trefle(x, y, cx, cy):
    return (dans_cercle(x, y, cx, cy - 4.0, 3.5) or dans_cercle(x, y, cx - 4.0, cy + 0.8, 3.5)
            or dans_cercle(x, y, cx + 4.0, cy + 0.8, 3.5)
            or dans_triangle(x, y, (cx, cy - 1.0), (cx - 3.0, cy + 7.8), (cx + 3.0, cy + 7.8)))


# Each card: its top-left corner, its suit and the suit's colour.
CARTES = [
    ((2, 2), pique, NOIR), ((31, 2), coeur, ROUGE),
    ((2, 31), carreau, ROUGE), ((31, 31), trefle, NOIR),
]
CARTE = 27


def couleur(x, y):
    # (x, y) is a point of the 60 x 60 picture; the cards' edges are whole
    # pixels of it, the suits are drawn at the point itself.
    for (gauche, haut), enseigne, teinte in CARTES:
        u, v = math.floor(x) - gauche, math.floor(y) - haut
        if not (0 <= u < CARTE and 0 <= v < CARTE):
            continue
        coin = (u in (0, CARTE - 1)) and (v in (0, CARTE - 1))
        if coin:
            return VERT
        if u in (0, CARTE - 1) or v in (0, CARTE - 1):
            return GRIS
        if u == CARTE - 2 or v == CARTE - 2:
            return ARGENT  # a light shadow on the lower right
        centre = (gauche + CARTE / 2 - 0.5, haut + CARTE / 2 - 0.5)
        if enseigne(x, y, *centre):
            return teinte
        return BLANC
    return VERT


def png(pixels):
    cote = len(pixels)

    def bloc(genre, donnees):
        corps = genre + donnees
        return struct.pack(">I", len(donnees)) + corps + struct.pack(">I", zlib.crc32(corps))

    lignes = b""
    for y in range(cote):
        rangee = pixels[y] + [0]  # an odd width ends on half a byte
        lignes += b"\x00" + bytes((rangee[x] << 4) | rangee[x + 1] for x in range(0, cote, 2))
    entete = struct.pack(">IIBBBBB", cote, cote, 4, 3, 0, 0, 0)  # 4 bits, palette
    plte = b"".join(bytes(c) for c in PALETTE)
    return (b"\x89PNG\r\n\x1a\n" + bloc(b"IHDR", entete) + bloc(b"PLTE", plte)
            + bloc(b"IDAT", zlib.compress(lignes, 9)) + bloc(b"IEND", b""))


def main():
    sortie = sys.argv[1] if len(sys.argv) > 1 else "image2.png"
    cote = int(sys.argv[2]) if len(sys.argv) > 2 else COTE
    echelle = COTE / cote

    def point(i):
        # The centre of pixel i, in the 60 x 60 picture's pixels.
        return (i + 0.5) * echelle - 0.5

    pixels = [[couleur(point(x), point(y)) for x in range(cote)] for y in range(cote)]
    with open(sortie, "wb") as fichier:
        fichier.write(png(pixels))


if __name__ == "__main__":
    main()
