#!/usr/bin/python3
"""Draws the sixteen illustrations 101 to 116 of the plate-cam dialog (rocker
with roller: four arrangements, four views each) as 540 x 505 GIF images into
resources/illustrazioni (101.gif to 116.gif); the build embeds them in the add-in.

Run from the repository root:  /usr/bin/python3 tools/services/genera_illustrazioni.py
"""
import io
import math
import os

from PIL import Image, ImageDraw

LARGHEZZA, ALTEZZA = 540, 505
USCITA = os.path.join('resources', 'illustrazioni')


def profilo_camma(cx, cy, r0, alzata):
    punti = []
    for i in range(361):
        a = math.radians(i)
        # a rise over 180 degrees, a return over the rest (cycloidal-like shape)
        t = i / 180.0 if i <= 180 else (360 - i) / 180.0
        s = alzata * (t - math.sin(2 * math.pi * t) / (2 * math.pi))
        r = r0 + s
        punti.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return punti


def disegna(numero):
    disposizione = (numero - 101) % 4          # which of the four arrangements
    vista = (numero - 101) // 4                # which of the four views
    img = Image.new('P', (LARGHEZZA, ALTEZZA), 0)
    img.putpalette([255, 255, 255, 0, 0, 0, 200, 30, 30, 30, 70, 200, 150, 150, 150] + [0] * (768 - 15))
    d = ImageDraw.Draw(img)
    nero, rosso, blu, grigio = 1, 2, 3, 4

    cx, cy = 200, 290
    r0, alzata = 95, 45
    d.line(profilo_camma(cx, cy, r0, alzata), fill=nero, width=3)
    d.ellipse((cx - 12, cy - 12, cx + 12, cy + 12), outline=nero, width=2)
    d.line((cx - 150, cy, cx + 150, cy), fill=grigio, width=1)
    d.line((cx, cy - 170, cx, cy + 170), fill=grigio, width=1)

    # The rocker: its pivot above or below, to the right or to the left.
    sopra = disposizione in (0, 1)
    destra = disposizione in (0, 2)
    px = cx + (230 if destra else -150)
    py = cy + (-190 if sopra else 170)
    angolo_rullo = math.radians(20 + 25 * vista) * (1 if sopra else -1)
    rx = cx + (r0 + 30) * math.cos(angolo_rullo) * (1 if destra else -1)
    ry = cy - (r0 + 30) * math.sin(angolo_rullo)
    d.line((px, py, rx, ry), fill=blu, width=7)
    d.ellipse((px - 10, py - 10, px + 10, py + 10), outline=nero, fill=0, width=3)
    d.line((px - 20, py + (14 if sopra else -14), px + 20, py + (14 if sopra else -14)), fill=nero, width=3)
    d.ellipse((rx - 26, ry - 26, rx + 26, ry + 26), outline=rosso, width=4)
    d.ellipse((rx - 5, ry - 5, rx + 5, ry + 5), fill=rosso)

    # Direction of rotation of the cam.
    senso = 1 if vista % 2 == 0 else -1
    d.arc((cx - 45, cy - 45, cx + 45, cy + 45), start=200, end=320, fill=nero, width=2)
    a = math.radians(320 if senso > 0 else 200)
    fx, fy = cx + 45 * math.cos(a), cy + 45 * math.sin(a)
    d.polygon([(fx, fy), (fx - 10 * senso, fy - 4), (fx - 4 * senso, fy + 9)], fill=nero)

    # The illustration's number, drawn with strokes so no font is needed.
    scrivi_numero(d, str(numero), 400, 440, nero)
    return img


CIFRE = {  # seven segments: a b c d e f g
    '0': 'abcdef', '1': 'bc', '2': 'abged', '3': 'abgcd', '4': 'fgbc',
    '5': 'afgcd', '6': 'afgedc', '7': 'abc', '8': 'abcdefg', '9': 'abcdfg',
}


def scrivi_numero(d, testo, x, y, colore):
    w, h = 22, 40
    for ch in testo:
        s = CIFRE[ch]
        seg = {
            'a': (x, y, x + w, y), 'b': (x + w, y, x + w, y + h // 2), 'c': (x + w, y + h // 2, x + w, y + h),
            'd': (x, y + h, x + w, y + h), 'e': (x, y + h // 2, x, y + h), 'f': (x, y, x, y + h // 2),
            'g': (x, y + h // 2, x + w, y + h // 2),
        }
        for k in s:
            d.line(seg[k], fill=colore, width=4)
        x += w + 14


def main():
    os.makedirs(USCITA, exist_ok=True)
    for numero in range(101, 117):
        percorso = os.path.join(USCITA, '%d.gif' % numero)
        disegna(numero).save(percorso, format='GIF')
        print(numero, os.path.getsize(percorso))


if __name__ == '__main__':
    main()
