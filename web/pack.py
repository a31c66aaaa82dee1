#!/usr/bin/env python3
"""Builds the page's files around the compiled game (Debian's python3 with fonttools, PIL and
brotli).

  pack.py font FONT OUT SOURCE_DIR...   the font cut down to Latin letters, digits and
                                        punctuation, and every other character the sources use
  pack.py page WEB_DIR OUT_DIR          icons, manifest, page, service worker, precompressed copies
"""
import gzip
import hashlib
import json
import os
import sys

# Latin-1, Latin Extended-A, general punctuation, currency signs, arrows, the replacement mark.
KEPT_RANGES = [(0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x20A0, 0x20BF), (0x2190, 0x21FF),
               (0xFFFD, 0xFFFD)]
SOURCE_SUFFIXES = (".cpp", ".h", ".json")
ICON_SIZES = (48, 72, 96, 144, 192, 512)
PRECOMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest")


def used_characters(roots):
    found = set()
    for root in roots:
        for folder, _, names in os.walk(root):
            for name in names:
                if name.endswith(SOURCE_SUFFIXES):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                        found.update(ord(c) for c in f.read() if ord(c) > 0x7E)
    return found


def subset_font(font, out, roots):
    from fontTools import subset
    unicodes = set(used_characters(roots))
    for first, last in KEPT_RANGES:
        unicodes.update(range(first, last + 1))
    options = subset.Options()
    options.hinting = False  # the game rasterises without hints
    options.legacy_kern = True  # its rasteriser reads pair kerning from the 'kern' table
    options.name_IDs = [1, 2]
    options.notdef_outline = True
    loaded = subset.load_font(font, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(unicodes))
    subsetter.subset(loaded)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subset.save_font(loaded, out, options)


def draw_icon(size, maskable):
    """The tower on its green, with the archer's flag; a maskable icon keeps it in the middle 80 %."""
    from PIL import Image, ImageDraw
    big = size * 4  # drawn large, then scaled down for smooth edges
    image = Image.new("RGBA", (big, big), (43, 77, 58, 255))
    d = ImageDraw.Draw(image)
    if not maskable:
        image = Image.new("RGBA", (big, big), (0, 0, 0, 0))
        d = ImageDraw.Draw(image)
        d.rounded_rectangle((0, 0, big - 1, big - 1), radius=big // 5, fill=(43, 77, 58, 255))
    inner = 0.62 if maskable else 0.8
    u = big * inner / 10
    x0, y0 = (big - 10 * u) / 2, (big - 10 * u) / 2
    stone, dark, light = (214, 204, 184, 255), (150, 140, 124, 255), (244, 241, 232, 255)

    def box(a, b, c, e, fill):
        d.rectangle((x0 + a * u, y0 + b * u, x0 + c * u, y0 + e * u), fill=fill)

    box(0.5, 9.2, 9.5, 10, (29, 52, 38, 255))  # ground
    box(2.8, 3.6, 7.2, 9.3, stone)  # body
    box(2.2, 2.6, 7.8, 3.8, stone)  # parapet
    for i in range(4):  # battlements
        box(2.2 + i * 1.55, 1.6, 2.2 + i * 1.55 + 0.9, 2.7, stone)
    box(4.3, 6.6, 5.7, 9.3, dark)  # door
    d.ellipse((x0 + 4.3 * u, y0 + 5.9 * u, x0 + 5.7 * u, y0 + 7.3 * u), fill=dark)
    box(4.7, 4.3, 5.3, 5.5, dark)  # arrow slit
    box(4.9, -0.2, 5.1, 1.7, light)  # flagpole
    d.polygon([(x0 + 5.1 * u, y0 - 0.2 * u), (x0 + 7.0 * u, y0 + 0.35 * u), (x0 + 5.1 * u, y0 + 0.9 * u)],
              fill=(214, 84, 56, 255))
    return image.resize((size, size), Image.LANCZOS)


def write_icons(out_dir):
    icons_dir = os.path.join(out_dir, "icons")
    os.makedirs(icons_dir, exist_ok=True)
    entries = []
    for size in ICON_SIZES:
        draw_icon(size, False).save(os.path.join(icons_dir, f"icon-{size}.png"), optimize=True)
        entries.append({"src": f"icons/icon-{size}.png", "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    draw_icon(512, True).save(os.path.join(icons_dir, "icon-maskable-512.png"), optimize=True)
    entries.append({"src": "icons/icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"})
    return entries


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def gzip_size(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9, mtime=0))


def precompress(path):
    import brotli
    with open(path, "rb") as f:
        raw = f.read()
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(raw, 9, mtime=0))
    with open(path + ".br", "wb") as f:
        f.write(brotli.compress(raw, quality=11))


def pack_page(web_dir, out_dir):
    icons = write_icons(out_dir)
    manifest = {"name": "Spirehold", "short_name": "Spirehold", "description": "Hold the tower against the waves.",
                "start_url": "./index.html", "scope": "./", "display": "fullscreen", "orientation": "portrait",
                "background_color": "#16241b", "theme_color": "#2b4d3a", "icons": icons}
    write(os.path.join(out_dir, "manifest.webmanifest"), json.dumps(manifest, indent=1) + "\n")
    loaded = ["spirehold.js", "spirehold.wasm", "spirehold.data"]
    sizes = {name: gzip_size(os.path.join(out_dir, name)) for name in loaded}
    with open(os.path.join(web_dir, "index.html"), encoding="utf-8") as f:
        page = f.read().replace("/*PAGE_FILES*/", ", ".join(f'"{k}": {v}' for k, v in sizes.items()))
    write(os.path.join(out_dir, "index.html"), page)
    files = ["index.html", "manifest.webmanifest", *loaded, *(icon["src"] for icon in icons), "icons/icon-48.png"]
    files = list(dict.fromkeys(files))
    version = hashlib.sha256()
    for name in files:
        with open(os.path.join(out_dir, name), "rb") as f:
            version.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(web_dir, "sw.js"), encoding="utf-8") as f:
        worker = f.read().replace("/*VERSION*/", version.hexdigest()[:16])
    write(os.path.join(out_dir, "sw.js"), worker.replace("/*FILES*/", ", ".join(f"'{n}'" for n in files)))
    for name in ["sw.js", *files]:
        if name.endswith(PRECOMPRESSED) or name == "sw.js":
            precompress(os.path.join(out_dir, name))


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "font":
        subset_font(sys.argv[2], sys.argv[3], sys.argv[4:])
    elif len(sys.argv) == 4 and sys.argv[1] == "page":
        pack_page(sys.argv[2], sys.argv[3])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
