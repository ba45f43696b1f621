"""Record arrays and batches are whole sequences of their records."""

from collections import abc

import pytest

import vantorel_graphics as vg


def numbered_contours():
    """A record's array of five face contours, each with its own value3."""
    face = vg.DolbyFaceBeautyData()
    for number, contour in enumerate(face.faceContours):
        contour.value3 = 10 + number
    return face, face.faceContours


def numbered_batch():
    batch = vg.Batch(vg.CropRect, 5)
    batch.column("value3")[:] = range(10, 15)
    return None, batch


@pytest.fixture(params=[numbered_contours, numbered_batch], ids=["record array", "batch"])
def sequence(request):
    owner, elements = request.param()
    return elements


def value3s(elements):
    return [element.value3 for element in elements]


@pytest.mark.parametrize("cut", [slice(1, 3), slice(None, None, -2), slice(-2, None), slice(4, 1), slice(-99, 99)])
def test_slices_are_the_elements_they_name(sequence, cut):
    assert value3s(sequence[cut]) == [10, 11, 12, 13, 14][cut]


def test_the_sequence_methods_see_every_element(sequence):
    assert isinstance(sequence, abc.Sequence)
    assert value3s(reversed(sequence)) == [14, 13, 12, 11, 10]
    fourth = sequence[3]
    assert sequence.index(fourth) == 3 and sequence.count(fourth) == 1 and fourth in sequence
    assert vg.CropRect(value3=99) not in sequence and "a string" not in sequence
    with pytest.raises(ValueError):
        sequence.index(vg.CropRect(value3=99))


def test_a_record_array_slice_holds_views_of_its_record():
    face, contours = numbered_contours()
    part = contours[1:3]
    del face, contours
    part[0].value3 = -1
    assert part[0].value3 == -1
    whole = vg.DolbyFaceBeautyData()
    whole.faceContours[2:][0].value3 = 7
    assert whole.faceContours[2].value3 == 7
