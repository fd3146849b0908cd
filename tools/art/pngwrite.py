"""A PNG writer without an image library (the generators must make the same
bytes on every machine): 8-bit RGB or RGBA, one IDAT of unfiltered rows."""
import struct
import zlib


def png_bytes(width, height, pixels, channels):
    """`pixels`: width * height * channels bytes, the top row first; channels 3
    (RGB) or 4 (RGBA)."""
    assert channels in (3, 4) and len(pixels) == width * height * channels

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    stride = width * channels
    rows = b"".join(b"\0" + bytes(pixels[y * stride:(y + 1) * stride]) for y in range(height))
    colour_type = 2 if channels == 3 else 6
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
