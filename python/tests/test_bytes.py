"""Bytes shared with the inspector, several records in one parcel, and the layout."""

import json

import pytest

import vantorel_graphics as vg
from conftest import RECORD_NAMES, graphics_parcel, sample_bytes


@pytest.mark.parametrize("name", RECORD_NAMES)
def test_the_inspector_encodes_our_dicts_to_our_bytes(name):
    record = vg.decode(name, sample_bytes(name))
    result = graphics_parcel("encode", name, data=json.dumps(record.to_dict()).encode())
    assert result.returncode == 0, result.stderr
    assert result.stdout == vg.encode(record)


@pytest.mark.parametrize("name", ["CropRect", "HwcInfoV1", "DolbyFaceBeautyData", "IspStatisticsBatch"])
def test_the_inspectors_decode_report_reads_back_as_the_record(name):
    report = json.loads(graphics_parcel("decode", name, "--json", data=sample_bytes(name)).stdout)
    record = vg.RECORDS[name].from_dict(report["record"])
    assert record == vg.decode(name, sample_bytes(name))
    assert record.to_dict() == report["record"]


def test_schema_is_the_inspectors():
    assert vg.schema() == json.loads(graphics_parcel("schema", "--json").stdout)


def test_a_parcel_holds_records_one_after_another():
    records = [vg.CropRect(value1=1), vg.SfInfo(value1=2), vg.CropRect(value4=3)]
    parcel = vg.Parcel()
    ends = []
    for record in records:
        parcel.write(record)
        ends.append(parcel.position)
    data = parcel.marshal()
    assert data == b"".join(vg.encode(record) for record in records)
    assert ends == [20, 104, 124] and parcel.size == 124

    back = vg.Parcel.unmarshal(data)
    assert back.position == 0
    assert [back.read(type(record)) for record in records] == records
    back.position = 20
    assert back.read("SfInfo") == records[1]


def test_decode_all_reads_until_the_data_ends():
    rects = [vg.CropRect(value1=i) for i in range(3)]
    data = b"".join(vg.encode(rect) for rect in rects)
    assert vg.decode_all("CropRect", data) == rects
    assert vg.decode_all(vg.CropRect, b"") == []
    with pytest.raises(vg.DecodeError, match="at CropRect.value3, byte 52"):
        vg.decode_all("CropRect", data[:-8])


def test_decode_starts_at_the_offset():
    data = vg.encode(vg.CropRect(value1=1)) + vg.encode(vg.CropRect(value1=2))
    assert vg.decode("CropRect", data, offset=20).value1 == 2
