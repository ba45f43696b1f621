// Writes the type stubs of the native module from the catalog and the field
// lists, so that an editor completes every record's field names.
// usage: python_stubs OUTPUT.pyi

#include "catalog/catalog.h"
#include "introspect/kind_traits.h"

#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <type_traits>

namespace {

namespace wire = aidl::vendor::vantorel::hardware::graphics::wire;

// What a read returns beside the record: none, or the status, path and byte of its failure.
constexpr const char* kFailure = "Optional[tuple[int, str, int]]";

// Builds the stub text depth first: addRecord and addRecordArray call each other through the field
// types and append finished classes to text_, while written_ remembers which names are done. Add
// every record before calling text(), which reads both members as they stand at that moment.
class Stubs {
  public:
    // Appends the class of Record, after the classes its fields need. The catalog's walk and the
    // recursion both come through here, so the order in which records arrive doesn't matter.
    template <typename Record>
    void addRecord() {
        const std::string name = graphics_catalog::typeName<Record>();
        // The name is claimed before the fields are walked. A record that is both a catalog entry
        // and a field of another is written by whichever call comes first, and the later one
        // returns here.
        if (!written_.insert(name).second) return;
        // Gathered apart from text_, because the walk below may append whole nested classes to
        // text_. Writing fields straight there would put such a class in the middle of this one.
        std::string attributes, parameters;
        wire::forEachField<Record>([&](const auto& field) {
            using Member = typename std::decay_t<decltype(field)>::Type;
            const std::string fieldName = field.name;
            constexpr wire::FieldKind kind = wire::kindOf<Member>;
            // Only the branch for the field's kind is instantiated, so wire::ArrayOf is named for
            // array members alone.
            if constexpr (kind == wire::FieldKind::PrimitiveArray) {
                // numpy names its integer types as the inspector does.
                const std::string dtype =
                        graphics_introspect::TraitsOf<typename wire::ArrayOf<Member>::Element>::typeName;
                // A property with a setter rather than a plain annotation, since the two
                // directions differ in type: reading gives an array of the exact dtype, while
                // assignment takes anything numpy can turn into an array. With int32 elements the
                // getter returns npt.NDArray[np.int32].
                attributes += "    @property\n    def " + fieldName + "(self) -> npt.NDArray[np." + dtype +
                              "]: ...\n    @" + fieldName + ".setter\n    def " + fieldName +
                              "(self, value: npt.ArrayLike) -> None: ...\n";
                // Each parameter brings its own leading comma, because the list is joined straight
                // after the bare "*" of __init__. The "= ..." marks it as optional.
                parameters += ", " + fieldName + ": npt.ArrayLike = ...";
            } else if constexpr (kind == wire::FieldKind::RecordArray) {
                using Element = typename wire::ArrayOf<Member>::Element;
                // Writes the element's class and the array's before this one and returns the
                // array's name. Reading is typed as that array class, assignment as any sequence
                // of the element.
                const std::string array = addRecordArray<Element>(wire::ArrayOf<Member>::size);
                attributes += "    @property\n    def " + fieldName + "(self) -> " + array + ": ...\n    @" +
                              fieldName + ".setter\n    def " + fieldName + "(self, value: Sequence[" +
                              graphics_catalog::typeName<Element>() + "]) -> None: ...\n";
                parameters += ", " + fieldName + ": Sequence[" + graphics_catalog::typeName<Element>() + "] = ...";
            } else if constexpr (kind == wire::FieldKind::Record) {
                // The contained record is finished first, so its class stands above this one. The
                // recursion ends because a record held by value cannot contain itself.
                addRecord<Member>();
                attributes += "    " + fieldName + ": " + graphics_catalog::typeName<Member>() + "\n";
                parameters += ", " + fieldName + ": " + graphics_catalog::typeName<Member>() + " = ...";
            } else {
                // The remaining kinds are all int to Python, whatever their width. The stub can't
                // express the range, which is checked when a value is assigned.
                attributes += "    " + fieldName + ": int\n";
                parameters += ", " + fieldName + ": int = ...";
            }
            // True goes on to the next field; false would end the walk and leave later fields out
            // of the stub.
            return true;
        });
        // The bare "*" makes every field keyword-only: int fields a and b give "(self, *, a: int =
        // ..., b: int = ...)". Python needs a name after a bare "*", so this form relies on the
        // record having at least one field.
        text_ += "\nclass " + name + ":\n    DESCRIPTOR: ClassVar[str]\n" + attributes + "    def __init__(self, *" +
                 parameters + ") -> None: ...\n" + "    def to_dict(self) -> dict[str, Any]: ...\n" +
                 "    @staticmethod\n    def from_dict(fields: Mapping[str, Any]) -> " + name + ": ...\n";
        // Ordering is declared only against the same record type, so an editor flags a comparison
        // of two different records. Equality needs no line, as object already declares it.
        for (const char* compare : {"__lt__", "__le__", "__gt__", "__ge__"}) {
            text_ += std::string("    def ") + compare + "(self, other: " + name + ") -> bool: ...\n";
        }
        text_ += "    def __copy__(self) -> " + name + ": ...\n    def __deepcopy__(self, memo: Any) -> " + name +
                 ": ...\n    def _encode(self) -> bytes: ...\n    def _write(self, parcel: Parcel) -> None: ...\n" +
                 "    @staticmethod\n    def _read(parcel: Parcel) -> tuple[" + name + ", " + kFailure + "]: ...\n";
    }

    // Joins the fixed declarations and the gathered classes. The classes come last, below the
    // imports and the Parcel they refer to; a new typing name used in either half must be added to
    // the import line here.
    std::string text() const {
        return "# The native module's classes, written from the field lists at build time.\n"
               "from typing import Any, ClassVar, Iterable, Iterator, Mapping, Optional, Sequence, SupportsIndex, "
               "TypeVar, Union, overload\n\n"
               "import numpy as np\nimport numpy.typing as npt\n\n"
               "_R = TypeVar(\"_R\")\n_S = TypeVar(\"_S\")\n\n"
               // What the package takes with `from ._native import *`: the rest it wraps.
               "__all__ = [\"RECORDS\", \"Batch\", \"HexTextError\", \"concat\", \"decode\", \"decode_batch\", "
               "\"encode\"" +
               quotedNames() + "]\n\n"
               "class Parcel:\n    def __init__(self) -> None: ...\n"
               "    @staticmethod\n    def unmarshal(data: Any) -> Parcel: ...\n"
               "    def marshal(self) -> bytes: ...\n    position: int\n    @property\n"
               "    def size(self) -> int: ...\n\n"
               "def status_name(status: int) -> Optional[str]: ...\n"
               "def describe_status(status: int) -> str: ...\n"
               "def schema() -> dict[str, Any]: ...\n"
               "def field_kinds() -> dict[str, list[tuple[str, str]]]: ...\n\n"
               "class HexTextError(ValueError):\n    line: int\n    column: int\n    reason: str\n\n"
               "def _parse_hex(text: str | bytes, words: bool, tags: list[str], pids: list[str], year: int, "
               "max_bytes: Optional[int]) -> tuple[bytes, npt.NDArray[np.int64], npt.NDArray[np.int64], "
               "npt.NDArray[np.int64], list[str], list[str], list[str]]: ...\n\n"
               "RECORDS: dict[str, type]\n\n"
               // A batch of the class it was made with: indexing gives that class.
               "class Batch(Sequence[_R]):\n"
               "    @overload\n    def __init__(self: Batch[_R], cls: type[_R], count: int) -> None: ...\n"
               "    @overload\n    def __init__(self: Batch[Any], cls: str, count: int) -> None: ...\n"
               "    def __len__(self) -> int: ...\n"
               // A mask or a list of indices, numpy's fancy indexing; first,
               // as numpy's arrays take __index__ too.
               "    @overload\n    def __getitem__(self, index: Union[npt.NDArray[np.bool_], "
               "npt.NDArray[np.integer[Any]], Sequence[int]]) -> Batch[_R]: ...\n"
               "    @overload\n    def __getitem__(self, index: SupportsIndex) -> _R: ...\n"
               "    @overload\n    def __getitem__(self, index: slice) -> Batch[_R]: ...\n"
               "    def __iter__(self) -> Iterator[_R]: ...\n"
               "    @property\n    def record_class(self) -> type[_R]: ...\n"
               "    @property\n    def offsets(self) -> npt.NDArray[np.int64]: ...\n"
               "    @property\n    def failure(self) -> Optional[ValueError]: ...\n"
               "    @property\n    def sources(self) -> npt.NDArray[np.int32]: ...\n"
               "    @property\n    def files(self) -> list[str]: ...\n"
               "    @overload\n    @staticmethod\n    def from_records(cls: type[_S], records: Iterable[_S]) -> Batch[_S]: ...\n"
               "    @overload\n    @staticmethod\n    def from_records(cls: str, records: Iterable[Any]) -> Batch[Any]: ...\n"
               "    @overload\n    @staticmethod\n    def from_numpy(cls: type[_S], array: npt.ArrayLike) -> Batch[_S]: ...\n"
               "    @overload\n    @staticmethod\n    def from_numpy(cls: str, array: npt.ArrayLike) -> Batch[Any]: ...\n"
               "    def to_numpy(self) -> npt.NDArray[np.void]: ...\n"
               "    def to_xarray(self) -> Any: ...\n"
               "    def to_hdf5(self, path_or_group: Any, compression: Optional[str] = ...) -> None: ...\n"
               "    def column(self, path: str) -> npt.NDArray[Any]: ...\n"
               "    def columns(self) -> list[str]: ...\n    def to_dataframe(self) -> Any: ...\n"
               "    def _repr_html_(self) -> str: ...\n\n"
               "@overload\ndef decode(cls: type[_R], data: Any, offset: int = ...) -> _R: ...\n"
               "@overload\ndef decode(cls: str, data: Any, offset: int = ...) -> Any: ...\n"
               "@overload\ndef decode_batch(cls: type[_R], data: Any, offset: int = ..., count: Optional[int] = ..., "
               "errors: str = ...) -> Batch[_R]: ...\n"
               "@overload\ndef decode_batch(cls: str, data: Any, offset: int = ..., count: Optional[int] = ..., "
               "errors: str = ...) -> Batch[Any]: ...\n"
               "def encode(value: Any) -> bytes: ...\n"
               "def concat(batches: Iterable[Batch[_R]]) -> Batch[_R]: ...\n"
               // What the file readers and the columnar forms build batches with.
               "def _placed_batch(cls: Any, counts: Sequence[int], files: tuple[str, ...]) -> Batch[Any]: ...\n"
               "def _read_into(batch: Batch[Any], at: int, count: int, data: Any) -> bool: ...\n"
               "def _record_bytes(batch: Batch[Any]) -> npt.NDArray[np.uint8]: ...\n"
               "def _record_layout(cls: Any) -> tuple[int, list[tuple[str, int, str, int]]]: ...\n"
               "def _set_origins(batch: Batch[Any], offsets: npt.ArrayLike, sources: npt.ArrayLike, "
               "files: tuple[str, ...]) -> None: ...\n"
               "def _set_failure(batch: Batch[Any], error: Optional[ValueError]) -> None: ...\n"
               "def record_class(cls_or_name: Any) -> type: ...\n"
               "def _set_decode_error(cls: type) -> None: ...\n" +
               text_;
    }

  private:
    // The tail of the __all__ list. Each name starts with a comma because it follows "encode", so
    // A and B give , "A", "B" and an empty set adds nothing.
    std::string quotedNames() const {
        std::string names;
        for (const std::string& name : written_) names += ", \"" + name + "\"";
        return names;
    }

    // Writes the sequence class for a fixed-length array of records and returns its name for the
    // caller's annotation. Element and length make up the name, as in CropRectArray4 for four
    // CropRects, so fields of the same shape share one class.
    template <typename Element>
    std::string addRecordArray(size_t length) {
        addRecord<Element>();
        const std::string element = graphics_catalog::typeName<Element>();
        const std::string name = element + "Array" + std::to_string(length);
        // Unlike in addRecord, a repeat still goes on to return the name, which every field of
        // this type needs.
        if (written_.insert(name).second) {
            // A slice reads as a plain list, and only a single index can be assigned, so no
            // declared operation changes the length.
            text_ += "\nclass " + name + "(Sequence[" + element + "]):\n    def __len__(self) -> int: ...\n" +
                     "    @overload\n    def __getitem__(self, index: SupportsIndex) -> " + element + ": ...\n" +
                     "    @overload\n    def __getitem__(self, index: slice) -> list[" + element + "]: ...\n" +
                     "    def __iter__(self) -> Iterator[" + element + "]: ...\n" +
                     "    def __setitem__(self, index: SupportsIndex, value: " + element + ") -> None: ...\n";
        }
        return name;
    }

    // Records and array classes together: it guards against duplicates and supplies __all__. Being
    // sorted, it lists the names in the same order whatever order they were added in.
    std::set<std::string> written_;
    // Finished classes only, contained ones ahead of those that hold them.
    std::string text_;
};

}  // namespace

// Exits with 2 for a wrong argument count and 1 when the output can't be written, so a build step
// can tell that it failed.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: python_stubs OUTPUT.pyi\n";
        return 2;
    }
    Stubs stubs;
    // The pointer only carries the record's type into the lambda; its value is not used.
    graphics_catalog::forEachRecordType([&](auto* type) { stubs.addRecord<std::remove_pointer_t<decltype(type)>>(); });
    std::ofstream out(argv[1]);
    out << stubs.text();
    // Closed before the check, because buffered text may reach the disk only here and a full disk
    // would show up no earlier. A file that never opened fails the same check.
    out.close();
    if (!out) {
        std::cerr << "python_stubs: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
