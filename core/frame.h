// The parcelable frame: an int32 size header that counts itself and the
// fields after it. Writers reserve it and fill it in afterwards; readers use
// it to stop before fields an older writer did not send and to skip what a
// newer writer sent beyond the fields they know.
#pragma once

#include <android/binder_parcel.h>

#include <cstdint>

namespace aidl::vendor::vantorel::hardware::graphics::wire {

class FrameWriter {
  public:
    // Reserves the size header with a placeholder; the fields' length is not
    // known until they are written.
    binder_status_t open(AParcel* parcel) {
        start_ = AParcel_getDataPosition(parcel);
        return AParcel_writeInt32(parcel, 0);
    }

    // Fills in the size header. Once every field is written the frame is
    // complete, so these repositioning calls are not checked.
    void close(AParcel* parcel) const {
        const int32_t end = AParcel_getDataPosition(parcel);
        (void)AParcel_setDataPosition(parcel, start_);
        (void)AParcel_writeInt32(parcel, end - start_);
        (void)AParcel_setDataPosition(parcel, end);
    }

  private:
    int32_t start_ = 0;
};

class FrameReader {
  public:
    // Reads and checks the size header. All arithmetic is 32-bit: the end of
    // the frame must itself be a valid position.
    binder_status_t open(const AParcel* parcel) {
        start_ = AParcel_getDataPosition(parcel);
        // Read through a local: a member whose address the platform saw would
        // be reloaded from memory after every later call.
        int32_t size = 0;
        const binder_status_t status = AParcel_readInt32(parcel, &size);
        size_ = size;
        if (status != STATUS_OK) return status;
        if (size_ < 4) return STATUS_BAD_VALUE;
        if (start_ > INT32_MAX - size_) return STATUS_BAD_VALUE;
        return STATUS_OK;
    }

    // The stop test before every field. It looks only at where a field
    // begins: a field that starts inside the frame is read whole.
    bool ended(const AParcel* parcel) const { return AParcel_getDataPosition(parcel) - start_ >= size_; }

    // Moves past anything the frame holds beyond the fields we know.
    void close(const AParcel* parcel) const { (void)AParcel_setDataPosition(parcel, end()); }

    int32_t start() const { return start_; }
    int32_t size() const { return size_; }
    int32_t end() const { return start_ + size_; }

  private:
    int32_t start_ = 0;
    int32_t size_ = 0;
};

}  // namespace aidl::vendor::vantorel::hardware::graphics::wire
