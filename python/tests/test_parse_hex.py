"""parse_hex: the pastes the inspector's --hex reads, through the same reader, and where it stops."""

import pytest

import vantorel_graphics as vg

CROP_RECT = bytes.fromhex("1400000001000000020000000300000004000000")


@pytest.mark.parametrize("text", [
    "14000000 01000000 02000000 03000000 04000000",
    "14 00 00 00 01 00 00 00\n02 00 00 00 03 00 00 00 04 00 00 00\n",
    "14:00:00:00:01:00:00:00:02:00:00:00:03:00:00:00:04:00:00:00",
    ", ".join(f"0x{byte:02x}" for byte in CROP_RECT),
    repr(CROP_RECT),
    "".join(f"\\x{byte:02X}" for byte in CROP_RECT),
    "00000000  14 00 00 00 01 00 00 00  02 00 00 00 03 00 00 00  |................|\n"
    "00000010  04 00 00 00                                       |....|\n"
    "00000014\n",
    "12-21 07:15:08.123  1234  5678 D HwcDump: parcel(20 bytes): 14 00 00 00 01 00 00 00 02 00 00 00\n"
    "12-21 07:15:08.124  1234  5678 D HwcDump: parcel(20 bytes): 03 00 00 00 04 00 00 00\n",
], ids=["words", "bytes", "colons", "c_array", "python_literal", "escapes", "hexdump", "log_lines"])
def test_reads_every_form_to_the_same_bytes(text):
    assert vg.parse_hex(text) == CROP_RECT


def test_a_python_literal_reads_back_as_the_bytes_it_prints():
    data = bytes(range(256))
    assert vg.parse_hex(repr(data)) == data


def test_upper_case_digits_are_bytes():
    assert vg.parse_hex("FFFFFFFF 7F") == b"\xff\xff\xff\xff\x7f"


@pytest.mark.parametrize("text, line, column, reason", [
    ("14000000\n01000000 0200x000", 2, 14, "'x' is not a hex digit"),
    ("14 0", 1, 4, "an odd number of hex digits leaves half a byte at the end"),
    ("b'\\x1", 1, 3, "\\x in a bytes literal takes two hex digits"),
])
def test_refusal_names_the_line_and_column(text, line, column, reason):
    with pytest.raises(vg.HexTextError) as raised:
        vg.parse_hex(text)
    assert (raised.value.line, raised.value.column, raised.value.reason) == (line, column, reason)
    assert str(raised.value) == f"line {line}, column {column}: {reason}"
    assert isinstance(raised.value, ValueError)
