"""Every record class: its bytes, its values, and the Python protocols it takes part in."""

import ast
import copy
import pathlib
import pickle
import random
import re

import pytest

import vantorel_graphics as vg
from conftest import RECORD_NAMES, sample_bytes

LIMITS = {"byte": 8, "int32": 32, "int64": 64}


def random_fields(name, layout, rng):
    """A dict of in-range random values for every field, walked from the schema."""
    def value(kind, type_name):
        if kind in LIMITS:
            bits = LIMITS[kind]
            return rng.randrange(-(1 << (bits - 1)), 1 << (bits - 1))
        return random_fields(type_name, layout, rng)

    fields = {}
    for field in layout[name]["fields"]:
        kind = field["kind"]
        if kind == "array" or kind == "record array":
            element_kind = "record" if kind == "record array" else field["element"]
            fields[field["name"]] = [value(element_kind, field["element"]) for _ in range(field["length"])]
        else:
            fields[field["name"]] = value(kind, field.get("type"))
    return fields


@pytest.mark.parametrize("name", RECORD_NAMES)
def test_sample_bytes_round_trip(name):
    data = sample_bytes(name)
    record = vg.decode(name, data)
    assert vg.encode(record) == data
    assert type(record) is vg.RECORDS[name]


@pytest.mark.parametrize("name", RECORD_NAMES)
def test_random_values_round_trip(name, layout):
    rng = random.Random(name)
    for _ in range(3):
        fields = random_fields(name, layout, rng)
        record = vg.RECORDS[name].from_dict(fields)
        assert record.to_dict() == fields
        assert vg.decode(name, vg.encode(record)) == record


def test_every_registry_line_is_a_class_in_registry_order():
    registry = pathlib.Path(__file__).resolve().parents[2] / "records" / "registry.def"
    names = re.findall(r"^RECORD\(\s*\d+\s*,\s*\w+\s*,\s*(\w+)\s*\)", registry.read_text(), re.MULTILINE)
    assert names and list(vg.RECORDS) == names


def test_records_and_descriptors_follow_the_layout(layout):
    assert list(vg.RECORDS) == list(layout)
    for name, cls in vg.RECORDS.items():
        assert cls.__name__ == name
        assert cls.DESCRIPTOR == layout[name]["descriptor"]
        assert list(cls().to_dict()) == [field["name"] for field in layout[name]["fields"]]


def test_keyword_construction_sets_the_named_fields_only():
    rect = vg.CropRect(value3=1920, value4=1080)
    assert (rect.value1, rect.value2, rect.value3, rect.value4) == (0, 0, 1920, 1080)
    assert vg.SfInfo(cropRect2=rect).cropRect2 == rect


def test_repr_is_the_records_own_printing():
    assert repr(vg.CropRect(value1=-1, value4=1080)) == "CropRect{value1: -1, value2: 0, value3: 0, value4: 1080}"
    assert repr(vg.SfInfo()).startswith("SfInfo{value1: 0, cropRect2: CropRect{value1: 0, ")


ORDER = [
    # (what it shows, smaller, larger)
    ("the first differing field decides", vg.CropRect(value1=1, value2=9), vg.CropRect(value1=2)),
    ("values compare as signed", vg.CropRect(value1=-1), vg.CropRect(value1=0)),
    ("8-bit values compare as signed", vg.DolbyFacialAttribute(value1=-1), vg.DolbyFacialAttribute(value1=0)),
    ("contained records by their own order", vg.SfInfo(value1=1, cropRect2=vg.CropRect(value4=-5)),
     vg.SfInfo(value1=1, cropRect2=vg.CropRect(value4=5))),
]


@pytest.mark.parametrize("smaller, larger", [case[1:] for case in ORDER], ids=[case[0] for case in ORDER])
def test_ordering_is_field_by_field_in_wire_order(smaller, larger):
    assert smaller < larger and smaller <= larger and larger > smaller and larger >= smaller
    assert smaller != larger and not smaller == larger
    assert sorted([larger, smaller]) == [smaller, larger]


def test_comparing_with_another_type_is_refused_or_unequal():
    assert vg.CropRect() != vg.DataspaceInfo()
    assert vg.CropRect() != (0, 0, 0, 0)
    with pytest.raises(TypeError):
        vg.CropRect() < vg.DataspaceInfo()


COPIES = {
    "copy.copy": copy.copy,
    "copy.deepcopy": copy.deepcopy,
    "pickle": lambda record: pickle.loads(pickle.dumps(record)),
}


@pytest.mark.parametrize("make_copy", COPIES.values(), ids=COPIES.keys())
def test_copies_are_equal_and_independent(make_copy):
    original = vg.decode("IspStatistics128BinBatch2", sample_bytes("IspStatistics128BinBatch2"))
    duplicate = make_copy(original)
    assert duplicate == original and type(duplicate) is type(original)
    duplicate.entries[1].bins[5] += 1
    assert duplicate != original
    # A view copied is a record of its own.
    element = make_copy(original.entries[0])
    element.value1 += 1
    assert element != original.entries[0]


def test_the_stubs_name_every_record_and_field(layout):
    stubs = ast.parse((pathlib.Path(vg.__file__).parent / "_native.pyi").read_text())
    classes = {node.name: node for node in stubs.body if isinstance(node, ast.ClassDef)}
    assert (pathlib.Path(vg.__file__).parent / "py.typed").exists()
    for name, record in layout.items():
        members = {getattr(node, "name", None) or getattr(getattr(node, "target", None), "id", None)
                   for node in classes[name].body}
        assert {field["name"] for field in record["fields"]} <= members, name
