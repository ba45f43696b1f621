// The parcel part of the NDK Binder C API: the operations records are encoded
// with, and the life-cycle calls that users and tests need. Signatures match
// the platform's, so code written against this header builds unchanged there.
#pragma once

#include <android/binder_status.h>

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AParcel AParcel;

// What a failing operation leaves behind:
// - A read that fails consumes nothing and stores nothing: the position stays
//   where it was (for an array, at its count). The one exception is a
//   parcelable-array read whose element reader fails: the count and the
//   elements before it stay consumed, and the position is where that reader
//   left it.
// - A write that fails writes nothing and leaves the position alone, except
//   AParcel_writeParcelableArray when its element writer fails: the count and
//   the elements written before stay, and so does whatever the failing writer
//   wrote itself; the status is the writer's.
// - A failed AParcel_unmarshal leaves the parcel exactly as it was; a failed
//   AParcel_marshal writes nothing into the buffer.
// Statuses of our own: STATUS_BAD_VALUE for a required pointer that is null
// (a read's destination, a length callback, an element callback when there
// are elements, a buffer for a non-zero length), a count below -1, a negative
// position and a marshal range or unmarshal length out of bounds;
// STATUS_NOT_ENOUGH_DATA for a read past the data; STATUS_NO_MEMORY when the
// parcel cannot grow (see AParcelHost_setDataSizeLimit), or a length callback
// refuses or hands out no buffer for elements; STATUS_INVALID_OPERATION when
// a length callback changed the parcel under its array (see below).

// Length callbacks: told the incoming element count before anything is
// stored; returning false fails the read. A primitive one hands out the
// buffer the elements are decoded into. They are asked only about counts of
// -1 or more, and a primitive one only about a count whose elements the rest
// of the data holds.
//
// What a callback may do to the parcel it is called for: anything but delete
// it. A length callback may read, write, move the position, reset, unmarshal;
// the array read goes on only if, when the callback returns true, the
// position is back at the array's count and the data there still holds that
// count and (for a primitive array) its elements. Otherwise the read fails
// with STATUS_INVALID_OPERATION, stores nothing, and leaves the parcel and
// its position as the callback left them. Element callbacks find the parcel
// as the previous one left it; the array operation reads or writes nothing of
// its own after the count, so whatever they do is theirs.
typedef bool (*AParcel_int32ArrayAllocator)(void* arrayData, int32_t length, int32_t** outBuffer);
typedef bool (*AParcel_int64ArrayAllocator)(void* arrayData, int32_t length, int64_t** outBuffer);
typedef bool (*AParcel_byteArrayAllocator)(void* arrayData, int32_t length, int8_t** outBuffer);
typedef bool (*AParcel_parcelableArrayAllocator)(void* arrayData, int32_t length);

// Element callbacks of a parcelable array, called for indices 0 to count-1.
typedef binder_status_t (*AParcel_writeParcelableElement)(AParcel* parcel, const void* arrayData,
                                                          size_t index);
typedef binder_status_t (*AParcel_readParcelableElement)(const AParcel* parcel, void* arrayData,
                                                         size_t index);

AParcel* AParcel_create(void);
void AParcel_delete(AParcel* parcel);
int32_t AParcel_getDataSize(const AParcel* parcel);
binder_status_t AParcel_reset(AParcel* parcel);
binder_status_t AParcel_marshal(const AParcel* parcel, uint8_t* buffer, size_t start, size_t len);
// Replaces the parcel's data with `len` bytes and moves the position to 0;
// a length of 0 leaves an empty parcel, whatever `buffer` is.
binder_status_t AParcel_unmarshal(AParcel* parcel, const uint8_t* buffer, size_t len);

int32_t AParcel_getDataPosition(const AParcel* parcel);
binder_status_t AParcel_setDataPosition(const AParcel* parcel, int32_t position);

binder_status_t AParcel_writeInt32(AParcel* parcel, int32_t value);
binder_status_t AParcel_writeInt64(AParcel* parcel, int64_t value);
binder_status_t AParcel_writeByte(AParcel* parcel, int8_t value);
binder_status_t AParcel_readInt32(const AParcel* parcel, int32_t* value);
binder_status_t AParcel_readInt64(const AParcel* parcel, int64_t* value);
binder_status_t AParcel_readByte(const AParcel* parcel, int8_t* value);

binder_status_t AParcel_writeInt32Array(AParcel* parcel, const int32_t* arrayData, int32_t length);
binder_status_t AParcel_writeInt64Array(AParcel* parcel, const int64_t* arrayData, int32_t length);
binder_status_t AParcel_writeByteArray(AParcel* parcel, const int8_t* arrayData, int32_t length);
binder_status_t AParcel_readInt32Array(const AParcel* parcel, void* arrayData,
                                       AParcel_int32ArrayAllocator allocator);
binder_status_t AParcel_readInt64Array(const AParcel* parcel, void* arrayData,
                                       AParcel_int64ArrayAllocator allocator);
binder_status_t AParcel_readByteArray(const AParcel* parcel, void* arrayData,
                                      AParcel_byteArrayAllocator allocator);

binder_status_t AParcel_writeParcelableArray(AParcel* parcel, const void* arrayData, int32_t length,
                                             AParcel_writeParcelableElement elementWriter);
binder_status_t AParcel_readParcelableArray(const AParcel* parcel, void* arrayData,
                                            AParcel_parcelableArrayAllocator allocator,
                                            AParcel_readParcelableElement elementReader);

#ifdef __cplusplus
}
#endif
