// Our stand-in for the platform's parcel: a growable byte buffer with a
// position, laid out as the platform lays out its parcels (little-endian,
// every item padded to a multiple of 4 bytes).

#include <android/binder_parcel.h>
#include <binder_host/parcel_host.h>

#include "block_copy.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

struct AParcel {
    uint8_t* data = nullptr;
    size_t size = 0;
    size_t capacity = 0;
    // Readers reposition through their read-only handle, hence mutable. The
    // position may lie beyond the data; a read there fails, a write there
    // zero-fills the gap first.
    mutable size_t position = 0;
    int32_t sizeLimit = -1;  // negative: no limit
    // How far data may reach without growing: the capacity, or the size
    // limit when that is lower. Lets an in-place write pass one comparison.
    size_t writable = 0;
};

namespace {

constexpr uint64_t kMaxDataSize = INT32_MAX;
constexpr uint64_t kWord = 4;

uint64_t padded(uint64_t bytes) { return (bytes + kWord - 1) & ~(kWord - 1); }

void updateWritable(AParcel* parcel) {
    const size_t limit = parcel->sizeLimit < 0 ? SIZE_MAX : static_cast<size_t>(parcel->sizeLimit);
    parcel->writable = parcel->capacity < limit ? parcel->capacity : limit;
}

// The uncommon part of reserve(): growing the buffer, zero-filling a gap
// left by a position beyond the data, the size limit. Kept out of line so
// the common path needs no stack frame.
[[gnu::noinline, gnu::cold]] uint8_t* reserveSlow(AParcel* parcel, uint64_t bytes) {
    const uint64_t end = parcel->position + bytes;
    if (end > parcel->size) {
        if (end > kMaxDataSize) return nullptr;
        if (parcel->sizeLimit >= 0 && end > static_cast<uint64_t>(parcel->sizeLimit)) return nullptr;
        if (end > parcel->capacity) {
            // Doubling keeps growth amortised; a reset parcel keeps its buffer.
            uint64_t capacity = parcel->capacity < 256 ? 256 : parcel->capacity;
            while (capacity < end) capacity *= 2;
            if (capacity > kMaxDataSize) capacity = kMaxDataSize;
            void* grown = std::realloc(parcel->data, static_cast<size_t>(capacity));
            if (grown == nullptr) return nullptr;
            parcel->data = static_cast<uint8_t*>(grown);
            parcel->capacity = static_cast<size_t>(capacity);
            updateWritable(parcel);
        }
        if (parcel->position > parcel->size) {
            std::memset(parcel->data + parcel->size, 0, parcel->position - parcel->size);
        }
        parcel->size = static_cast<size_t>(end);
    }
    return parcel->data + parcel->position;
}

// The common case of every write: it ends within what the buffer and the
// limit allow, with no gap before the position. Both operands of `end` stay
// far below 2^64: the position is at most the size, which is at most
// INT32_MAX, and a write at most 4 + 8 * INT32_MAX bytes.
bool fitsInPlace(const AParcel* parcel, uint64_t end) {
    return end <= parcel->writable && parcel->position <= parcel->size;
}

// Where a write that fits in place goes; the data grows to its end.
uint8_t* claim(AParcel* parcel, uint64_t end) {
    if (end > parcel->size) parcel->size = static_cast<size_t>(end);
    return parcel->data + parcel->position;
}

// Makes room for `bytes` at the position and returns where they go, or null
// when the parcel must not or cannot grow that far. Nothing changes on failure.
uint8_t* reserve(AParcel* parcel, uint64_t bytes) {
    const uint64_t end = parcel->position + bytes;
    if (fitsInPlace(parcel, end)) return claim(parcel, end);
    return reserveSlow(parcel, bytes);
}

// The single bounds check of every read: `bytes` are available at the
// position, checked in a form that cannot overflow.
bool available(const AParcel* parcel, uint64_t bytes) {
    return parcel->position <= parcel->size && bytes <= parcel->size - parcel->position;
}

// Reads and writes set the new position from a local copy taken before they
// store any data: a byte store may alias the parcel itself, so `position +=`
// after it would reload the position and chain consecutive calls on a
// store-to-load round trip.

template <typename T>
[[gnu::noinline, gnu::cold]] binder_status_t writeWordSlow(AParcel* parcel, T value) {
    const size_t position = parcel->position;
    uint8_t* out = reserveSlow(parcel, sizeof(T));
    if (out == nullptr) return STATUS_NO_MEMORY;
    std::memcpy(out, &value, sizeof(T));
    parcel->position = position + sizeof(T);
    return STATUS_OK;
}

// Scalars are most of what records write, one call each: the common case
// keeps nothing live across a call, so it runs without a stack frame.
template <typename T>
binder_status_t writeWord(AParcel* parcel, T value) {
    const uint64_t end = parcel->position + sizeof(T);
    if (!fitsInPlace(parcel, end)) return writeWordSlow(parcel, value);
    std::memcpy(claim(parcel, end), &value, sizeof(T));
    parcel->position = static_cast<size_t>(end);
    return STATUS_OK;
}

// Reads a `Wire` item into `*value`, which may be narrower (a byte travels
// as an int32).
template <typename Wire, typename T>
binder_status_t readWord(const AParcel* parcel, T* value) {
    if (value == nullptr) return STATUS_BAD_VALUE;
    const size_t position = parcel->position;
    if (!available(parcel, sizeof(Wire))) return STATUS_NOT_ENOUGH_DATA;
    Wire word;
    std::memcpy(&word, parcel->data + position, sizeof(Wire));
    *value = static_cast<T>(word);
    parcel->position = position + sizeof(Wire);
    return STATUS_OK;
}

// The count in front of an array, read without consuming it, so that a
// refused array leaves the position at its count.
binder_status_t peekCount(const AParcel* parcel, int32_t* count) {
    if (!available(parcel, kWord)) return STATUS_NOT_ENOUGH_DATA;
    std::memcpy(count, parcel->data + parcel->position, kWord);
    return *count < -1 ? STATUS_BAD_VALUE : STATUS_OK;
}

// Whether the array a length callback was told about still stands where it
// stood: the callback may have used the parcel (moved the position, reset
// it, replaced or overwritten its data), so nothing taken before the call is
// trusted after it. The read goes on only if the position is the same and
// the data there still holds the same count and `bytes` after it.
bool stillHolds(const AParcel* parcel, size_t position, int32_t count, uint64_t bytes) {
    if (parcel->position != position || !available(parcel, kWord + bytes)) return false;
    int32_t now = 0;
    std::memcpy(&now, parcel->data + position, kWord);
    return now == count;
}

// A primitive array: its count, then the elements packed and zero-padded to
// a whole word. A count of -1 is a null array.
template <typename T>
binder_status_t writeArray(AParcel* parcel, const T* elements, int32_t count) {
    if (count < -1 || (count > 0 && elements == nullptr)) return STATUS_BAD_VALUE;
    const uint64_t bytes = count > 0 ? static_cast<uint64_t>(count) * sizeof(T) : 0;
    const size_t position = parcel->position;
    uint8_t* out = reserve(parcel, kWord + padded(bytes));
    if (out == nullptr) return STATUS_NO_MEMORY;
    std::memcpy(out, &count, kWord);
    if (bytes > 0) block_copy::copy(out + kWord, elements, static_cast<size_t>(bytes));
    // Only byte arrays can end inside a word.
    if constexpr (sizeof(T) < kWord) std::memset(out + kWord + bytes, 0, static_cast<size_t>(padded(bytes) - bytes));
    parcel->position = position + static_cast<size_t>(kWord + padded(bytes));
    return STATUS_OK;
}

// Fails without consuming anything, so the position stays at the count.
template <typename T, typename Allocator>
binder_status_t readArray(const AParcel* parcel, void* arrayData, Allocator allocator) {
    if (allocator == nullptr) return STATUS_BAD_VALUE;
    int32_t count = 0;
    const binder_status_t status = peekCount(parcel, &count);
    if (status != STATUS_OK) return status;
    const uint64_t bytes = count > 0 ? static_cast<uint64_t>(count) * sizeof(T) : 0;
    // Checked before the callback sees the count: a caller that allocates
    // what it is told is never told more than the data can hold.
    if (!available(parcel, kWord + padded(bytes))) return STATUS_NOT_ENOUGH_DATA;
    const size_t position = parcel->position;
    T* buffer = nullptr;
    if (!allocator(arrayData, count, &buffer)) return STATUS_NO_MEMORY;
    if (bytes > 0 && buffer == nullptr) return STATUS_NO_MEMORY;
    if (!stillHolds(parcel, position, count, padded(bytes))) return STATUS_INVALID_OPERATION;
    if (bytes > 0) block_copy::copy(buffer, parcel->data + position + kWord, static_cast<size_t>(bytes));
    parcel->position = position + static_cast<size_t>(kWord + padded(bytes));
    return STATUS_OK;
}

}  // namespace

extern "C" {

AParcel* AParcel_create(void) { return new (std::nothrow) AParcel; }

void AParcel_delete(AParcel* parcel) {
    if (parcel == nullptr) return;
    std::free(parcel->data);
    delete parcel;
}

int32_t AParcel_getDataSize(const AParcel* parcel) { return static_cast<int32_t>(parcel->size); }

binder_status_t AParcel_reset(AParcel* parcel) {
    parcel->size = 0;
    parcel->position = 0;
    return STATUS_OK;
}

binder_status_t AParcel_marshal(const AParcel* parcel, uint8_t* buffer, size_t start, size_t len) {
    if (start > parcel->size || len > parcel->size - start || (len > 0 && buffer == nullptr)) return STATUS_BAD_VALUE;
    if (len > 0) std::memcpy(buffer, parcel->data + start, len);
    return STATUS_OK;
}

binder_status_t AParcel_unmarshal(AParcel* parcel, const uint8_t* buffer, size_t len) {
    if (len > kMaxDataSize || (len > 0 && buffer == nullptr)) return STATUS_BAD_VALUE;
    if (parcel->sizeLimit >= 0 && len > static_cast<size_t>(parcel->sizeLimit)) return STATUS_NO_MEMORY;
    if (len > parcel->capacity) {
        // The new storage comes first, so a failed allocation keeps the
        // parcel as it was.
        void* grown = std::malloc(len);
        if (grown == nullptr) return STATUS_NO_MEMORY;
        std::free(parcel->data);
        parcel->data = static_cast<uint8_t*>(grown);
        parcel->capacity = len;
        updateWritable(parcel);
    }
    if (len > 0) std::memcpy(parcel->data, buffer, len);
    parcel->size = len;
    parcel->position = 0;
    return STATUS_OK;
}

int32_t AParcel_getDataPosition(const AParcel* parcel) { return static_cast<int32_t>(parcel->position); }

binder_status_t AParcel_setDataPosition(const AParcel* parcel, int32_t position) {
    if (position < 0) return STATUS_BAD_VALUE;
    parcel->position = static_cast<size_t>(position);
    return STATUS_OK;
}

binder_status_t AParcel_writeInt32(AParcel* parcel, int32_t value) { return writeWord(parcel, value); }
binder_status_t AParcel_writeInt64(AParcel* parcel, int64_t value) { return writeWord(parcel, value); }
// A byte travels as a whole int32, sign-extended.
binder_status_t AParcel_writeByte(AParcel* parcel, int8_t value) {
    return writeWord(parcel, static_cast<int32_t>(value));
}

binder_status_t AParcel_readInt32(const AParcel* parcel, int32_t* value) { return readWord<int32_t>(parcel, value); }
binder_status_t AParcel_readInt64(const AParcel* parcel, int64_t* value) { return readWord<int64_t>(parcel, value); }
binder_status_t AParcel_readByte(const AParcel* parcel, int8_t* value) { return readWord<int32_t>(parcel, value); }

binder_status_t AParcel_writeInt32Array(AParcel* parcel, const int32_t* arrayData, int32_t length) {
    return writeArray(parcel, arrayData, length);
}
binder_status_t AParcel_writeInt64Array(AParcel* parcel, const int64_t* arrayData, int32_t length) {
    return writeArray(parcel, arrayData, length);
}
binder_status_t AParcel_writeByteArray(AParcel* parcel, const int8_t* arrayData, int32_t length) {
    return writeArray(parcel, arrayData, length);
}

binder_status_t AParcel_readInt32Array(const AParcel* parcel, void* arrayData,
                                       AParcel_int32ArrayAllocator allocator) {
    return readArray<int32_t>(parcel, arrayData, allocator);
}
binder_status_t AParcel_readInt64Array(const AParcel* parcel, void* arrayData,
                                       AParcel_int64ArrayAllocator allocator) {
    return readArray<int64_t>(parcel, arrayData, allocator);
}
binder_status_t AParcel_readByteArray(const AParcel* parcel, void* arrayData,
                                      AParcel_byteArrayAllocator allocator) {
    return readArray<int8_t>(parcel, arrayData, allocator);
}

// A parcelable array: its count, then whatever the element writer writes for
// each index in turn.
binder_status_t AParcel_writeParcelableArray(AParcel* parcel, const void* arrayData, int32_t length,
                                             AParcel_writeParcelableElement elementWriter) {
    if (length < -1 || (length > 0 && elementWriter == nullptr)) return STATUS_BAD_VALUE;
    binder_status_t status = writeWord(parcel, length);
    for (int32_t index = 0; status == STATUS_OK && index < length; ++index) {
        status = elementWriter(parcel, arrayData, static_cast<size_t>(index));
    }
    return status;
}

binder_status_t AParcel_readParcelableArray(const AParcel* parcel, void* arrayData,
                                            AParcel_parcelableArrayAllocator allocator,
                                            AParcel_readParcelableElement elementReader) {
    if (allocator == nullptr) return STATUS_BAD_VALUE;
    int32_t count = 0;
    binder_status_t status = peekCount(parcel, &count);
    if (status != STATUS_OK) return status;
    if (count > 0 && elementReader == nullptr) return STATUS_BAD_VALUE;
    const size_t position = parcel->position;
    if (!allocator(arrayData, count)) return STATUS_NO_MEMORY;
    if (!stillHolds(parcel, position, count, 0)) return STATUS_INVALID_OPERATION;
    parcel->position = position + kWord;
    for (int32_t index = 0; status == STATUS_OK && index < count; ++index) {
        status = elementReader(parcel, arrayData, static_cast<size_t>(index));
    }
    return status;
}

void AParcelHost_setDataSizeLimit(AParcel* parcel, int32_t maxDataSize) {
    parcel->sizeLimit = maxDataSize;
    updateWritable(parcel);
}

}  // extern "C"
