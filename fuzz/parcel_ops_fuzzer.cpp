// Arbitrary sequences of the parcel layer's calls, each checked against a
// small model of what binder_parcel.h promises: after every call the status,
// the position, the size and every byte of the data must be the model's.
// Length and element callbacks run calls of their own on the parcel they are
// called for, checked the same way, so the layer is held to its word on what
// a callback may do. The input is a list of operations (parcel_ops.h), each
// followed by its arguments:
//   writes          the value, or for arrays a count byte (count % 11 - 2,
//                   bit 7 passes no elements) and the elements;
//   reads           a byte whose bit 0 passes no destination;
//   array reads     the length callback's byte (parcel_ops.h; bit 4 passes
//                   none); a parcelable array then the element reader's
//                   (bit 4 passes none), and each callback, when called,
//                   takes its own byte and its operations;
//   parcelable write  the count byte and, per element called, its byte;
//   position        a kind and a value: small, near the size, near INT32_MAX
//                   (where no write fits), negative;
//   marshal         start, length and a flag byte (bit 0: no buffer);
//   unmarshal       length % 65, a flag byte (bit 0: no buffer, bit 1: a
//                   length beyond INT32_MAX), the bytes;
//   limit           a signed byte: negative removes it.

#include "fuzz/fuzz_support.h"
#include "fuzz/parcel_ops.h"

#include <climits>

namespace {

using graphics_fuzz::Input;
using graphics_fuzz::ParcelOp;
using graphics_fuzz::require;

constexpr int kMaxDepth = 3;        // callbacks within callbacks
constexpr int kMaxOperations = 400;  // per input, callbacks' included
constexpr int32_t kMaxElements = 8;  // what every length callback accepts at most

// The contract, as plain data: bytes, a position that may lie beyond them,
// and the size limit.
struct Model {
    std::vector<uint8_t> data;
    uint64_t position = 0;
    int32_t limit = -1;

    bool available(uint64_t bytes) const { return position <= data.size() && bytes <= data.size() - position; }

    // Writes land at the position; growing past the data zero-fills any gap
    // first and is refused beyond INT32_MAX or the limit. Overwrites inside
    // the data always succeed.
    binder_status_t write(const std::vector<uint8_t>& bytes) {
        const uint64_t end = position + bytes.size();
        if (end > data.size()) {
            if (end > INT32_MAX) return STATUS_NO_MEMORY;
            if (limit >= 0 && end > static_cast<uint64_t>(limit)) return STATUS_NO_MEMORY;
            data.resize(static_cast<size_t>(end), 0);
        }
        std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(position));
        position = end;
        return STATUS_OK;
    }

    int32_t wordAt(uint64_t at) const {
        int32_t word = 0;
        std::memcpy(&word, data.data() + at, 4);
        return word;
    }
};

std::vector<uint8_t> bytesOf(const void* value, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(value);
    return std::vector<uint8_t>(bytes, bytes + size);
}

uint64_t padded(uint64_t bytes) { return (bytes + 3) & ~uint64_t{3}; }

class Sequence;

// What one callback invocation is asked to do, and what it saw.
struct CallbackPlan {
    Sequence* sequence = nullptr;
    int depth = 0;
    uint8_t behaviour = 0;
    int32_t toldCount = INT32_MIN;  // what the length callback was told
    int lengthCalls = 0;
    bool accepted = false;      // the length callback's answer
    bool stillHeld = false;     // the array stood where it stood when it answered
    uint64_t arrayPosition = 0;  // where the array's count stood
    size_t elementCalls = 0;
    binder_status_t failedWith = STATUS_OK;  // the element callback that failed
    alignas(int64_t) uint8_t buffer[kMaxElements * sizeof(int64_t)] = {};
};

class Sequence {
  public:
    explicit Sequence(Input& input) : input_(input) {}

    void runAll() {
        while (input_.size() > 0 && operations_ < kMaxOperations) step(0);
    }

    // One operation from the input on the parcel and on the model.
    void step(int depth) {
        ++operations_;
        const auto which = static_cast<ParcelOp>(input_.take<uint8_t>() % graphics_fuzz::op(ParcelOp::kCount));
        switch (which) {
            case ParcelOp::WriteInt32: writeValue<int32_t>(AParcel_writeInt32); break;
            case ParcelOp::WriteInt64: writeValue<int64_t>(AParcel_writeInt64); break;
            case ParcelOp::WriteByte: writeByte(); break;
            case ParcelOp::ReadInt32: readValue<int32_t, int32_t>(AParcel_readInt32); break;
            case ParcelOp::ReadInt64: readValue<int64_t, int64_t>(AParcel_readInt64); break;
            case ParcelOp::ReadByte: readValue<int8_t, int32_t>(AParcel_readByte); break;
            case ParcelOp::WriteInt32Array: writeArray<int32_t>(AParcel_writeInt32Array); break;
            case ParcelOp::WriteInt64Array: writeArray<int64_t>(AParcel_writeInt64Array); break;
            case ParcelOp::WriteByteArray: writeArray<int8_t>(AParcel_writeByteArray); break;
            case ParcelOp::ReadInt32Array: readArray<int32_t>(AParcel_readInt32Array, depth); break;
            case ParcelOp::ReadInt64Array: readArray<int64_t>(AParcel_readInt64Array, depth); break;
            case ParcelOp::ReadByteArray: readArray<int8_t>(AParcel_readByteArray, depth); break;
            case ParcelOp::WriteParcelableArray: writeParcelableArray(depth); break;
            case ParcelOp::ReadParcelableArray: readParcelableArray(depth); break;
            case ParcelOp::SetPosition: setPosition(); break;
            case ParcelOp::Marshal: marshal(); break;
            case ParcelOp::Unmarshal: unmarshal(); break;
            case ParcelOp::Reset: expect(AParcel_reset(parcel_), reset()); break;
            case ParcelOp::Limit: limit(); break;
            case ParcelOp::kCount: break;
        }
    }

    // What the callbacks share: the parcel must be as the model says when
    // they are called, and they run their own operations.
    void callbackRuns(const AParcel* parcel, CallbackPlan& plan) {
        require(parcel == parcel_.get(), "a callback is called for another parcel");
        requireModel();
        plan.behaviour = input_.take<uint8_t>();
        if (plan.depth >= kMaxDepth) return;
        for (int i = 0; i < (plan.behaviour & graphics_fuzz::kCallbackOps) && operations_ < kMaxOperations; ++i) {
            step(plan.depth);
        }
    }

  private:
    // The parcel's status, position, size and bytes are the model's.
    void expect(binder_status_t got, binder_status_t expected) {
        require(got == expected, "the status differs from the contract's");
        requireModel();
    }
    void requireModel() const {
        require(static_cast<uint64_t>(parcel_.position()) == model_.position, "the position differs");
        require(static_cast<size_t>(parcel_.size()) == model_.data.size(), "the size differs");
        require(parcel_.bytes() == model_.data, "the data differs");
    }

    binder_status_t reset() {
        model_.data.clear();
        model_.position = 0;
        return STATUS_OK;
    }

    template <typename T>
    void writeValue(binder_status_t (*write)(AParcel*, T)) {
        const T value = input_.take<T>();
        expect(write(parcel_, value), model_.write(bytesOf(&value, sizeof value)));
    }

    void writeByte() {
        const auto value = input_.take<int8_t>();
        const int32_t word = value;  // a byte travels as a sign-extended int32
        expect(AParcel_writeByte(parcel_, value), model_.write(bytesOf(&word, sizeof word)));
    }

    template <typename T, typename Wire>
    void readValue(binder_status_t (*read)(const AParcel*, T*)) {
        const bool noDestination = input_.take<uint8_t>() & 1;
        T value{};
        const binder_status_t status = read(parcel_, noDestination ? nullptr : &value);
        binder_status_t expected = STATUS_OK;
        if (noDestination) {
            expected = STATUS_BAD_VALUE;
        } else if (!model_.available(sizeof(Wire))) {
            expected = STATUS_NOT_ENOUGH_DATA;
        } else {
            Wire word;
            std::memcpy(&word, model_.data.data() + model_.position, sizeof word);
            require(value == static_cast<T>(word), "a read gives another value");
            model_.position += sizeof(Wire);
        }
        expect(status, expected);
    }

    // The count byte of an array write: -2 to 8.
    int32_t takeCount(bool& none) {
        const auto chosen = input_.take<uint8_t>();
        none = chosen & 0x80;
        return static_cast<int32_t>((chosen & 0x7f) % 11) - 2;
    }

    template <typename T>
    void writeArray(binder_status_t (*write)(AParcel*, const T*, int32_t)) {
        bool none = false;
        const int32_t count = takeCount(none);
        std::vector<T> elements(static_cast<size_t>(count > 0 ? count : 0));
        for (T& element : elements) element = input_.take<T>();
        const binder_status_t status = write(parcel_, none ? nullptr : elements.data(), count);
        binder_status_t expected = STATUS_BAD_VALUE;
        if (count >= -1 && !(count > 0 && none)) {
            std::vector<uint8_t> image = bytesOf(&count, sizeof count);
            const std::vector<uint8_t> packed = bytesOf(elements.data(), elements.size() * sizeof(T));
            image.insert(image.end(), packed.begin(), packed.end());
            image.resize(4 + padded(packed.size()), 0);
            expected = model_.write(image);
        }
        expect(status, expected);
    }

    // The count an array read finds at the model's position, and the status
    // the layer must refuse it with before any callback, if any.
    binder_status_t peekCount(int32_t& count) const {
        if (!model_.available(4)) return STATUS_NOT_ENOUGH_DATA;
        count = model_.wordAt(model_.position);
        return count < -1 ? STATUS_BAD_VALUE : STATUS_OK;
    }

    // After a length callback: whether the array it was told about still
    // stands at the position where it stood.
    bool stillHolds(uint64_t position, int32_t count, uint64_t bytes) const {
        return model_.position == position && model_.available(4 + bytes) && model_.wordAt(position) == count;
    }

    template <typename T>
    static bool lengthCallback(void* arrayData, int32_t length, T** buffer) {
        auto& plan = *static_cast<CallbackPlan*>(arrayData);
        ++plan.lengthCalls;
        plan.toldCount = length;
        plan.sequence->callbackRuns(plan.sequence->parcel_, plan);
        *buffer = (plan.behaviour & graphics_fuzz::kCallbackGivesNoBuffer) ? nullptr : reinterpret_cast<T*>(plan.buffer);
        plan.accepted = !(plan.behaviour & graphics_fuzz::kCallbackRefuses) && length <= kMaxElements;
        return plan.accepted;
    }

    template <typename T>
    void readArray(binder_status_t (*read)(const AParcel*, void*, bool (*)(void*, int32_t, T**)), int depth) {
        const bool noCallback = input_.take<uint8_t>() & 0x10;
        CallbackPlan plan;
        plan.sequence = this;
        plan.depth = depth + 1;
        const uint64_t position = model_.position;
        int32_t count = 0;
        binder_status_t before = noCallback ? STATUS_BAD_VALUE : peekCount(count);
        const uint64_t bytes = count > 0 ? static_cast<uint64_t>(count) * sizeof(T) : 0;
        if (before == STATUS_OK && !model_.available(4 + padded(bytes))) before = STATUS_NOT_ENOUGH_DATA;
        const binder_status_t status = read(parcel_, &plan, noCallback ? nullptr : lengthCallback<T>);
        if (before != STATUS_OK) {
            require(plan.lengthCalls == 0, "a refused array asks its length callback");
            return expect(status, before);
        }
        require(plan.lengthCalls == 1 && plan.toldCount == count, "the length callback is told another count");
        binder_status_t expected = STATUS_OK;
        if (!plan.accepted || (bytes > 0 && (plan.behaviour & graphics_fuzz::kCallbackGivesNoBuffer))) {
            expected = STATUS_NO_MEMORY;
        } else if (!stillHolds(position, count, padded(bytes))) {
            expected = STATUS_INVALID_OPERATION;
        } else {
            const auto* elements = model_.data.data() + position + 4;
            require(std::memcmp(plan.buffer, elements, static_cast<size_t>(bytes)) == 0, "the elements differ");
            model_.position = position + 4 + padded(bytes);
        }
        expect(status, expected);
    }

    static binder_status_t elementWriter(AParcel* parcel, const void* arrayData, size_t index) {
        auto& plan = *static_cast<CallbackPlan*>(const_cast<void*>(arrayData));
        require(index == plan.elementCalls++, "element callbacks come out of order");
        plan.sequence->callbackRuns(parcel, plan);
        if (plan.behaviour & graphics_fuzz::kCallbackRefuses) plan.failedWith = STATUS_BAD_TYPE;
        return plan.failedWith;
    }
    static binder_status_t elementReader(const AParcel* parcel, void* arrayData, size_t index) {
        return elementWriter(const_cast<AParcel*>(parcel), arrayData, index);
    }

    // Element callbacks stop at the first that fails, whose status the
    // array operation returns.
    void expectElements(const CallbackPlan& plan, int32_t count, binder_status_t status) {
        const size_t calls = plan.failedWith != STATUS_OK ? plan.elementCalls : static_cast<size_t>(count > 0 ? count : 0);
        require(plan.elementCalls == calls, "element callbacks are called too often or too rarely");
        expect(status, plan.failedWith);
    }

    void writeParcelableArray(int depth) {
        bool none = false;
        const int32_t count = takeCount(none);
        CallbackPlan plan;
        plan.sequence = this;
        plan.depth = depth + 1;
        const bool refused = count < -1 || (count > 0 && none);
        const binder_status_t countStatus = refused ? STATUS_BAD_VALUE : model_.write(bytesOf(&count, sizeof count));
        const binder_status_t status =
                AParcel_writeParcelableArray(parcel_, &plan, count, none ? nullptr : elementWriter);
        if (countStatus != STATUS_OK) {
            require(plan.elementCalls == 0, "a refused array calls its element writer");
            return expect(status, countStatus);
        }
        expectElements(plan, count, status);
    }

    // Nothing happens between this callback's return and the first element
    // reader, so the model moves past the count here, as the layer will
    // when the array still stands where it stood.
    static bool parcelableLengthCallback(void* arrayData, int32_t length) {
        auto& plan = *static_cast<CallbackPlan*>(arrayData);
        ++plan.lengthCalls;
        plan.toldCount = length;
        Sequence& sequence = *plan.sequence;
        sequence.callbackRuns(sequence.parcel_, plan);
        plan.accepted = !(plan.behaviour & graphics_fuzz::kCallbackRefuses) && length <= kMaxElements;
        plan.stillHeld = sequence.stillHolds(plan.arrayPosition, length, 0);
        if (plan.accepted && plan.stillHeld) sequence.model_.position = plan.arrayPosition + 4;
        return plan.accepted;
    }

    void readParcelableArray(int depth) {
        const bool noLengthCallback = input_.take<uint8_t>() & 0x10;
        const bool noReader = input_.take<uint8_t>() & 0x10;
        CallbackPlan plan;
        plan.sequence = this;
        plan.depth = depth + 1;
        plan.arrayPosition = model_.position;
        int32_t count = 0;
        binder_status_t before = noLengthCallback ? STATUS_BAD_VALUE : peekCount(count);
        if (before == STATUS_OK && count > 0 && noReader) before = STATUS_BAD_VALUE;
        const binder_status_t status = AParcel_readParcelableArray(
                parcel_, &plan, noLengthCallback ? nullptr : parcelableLengthCallback, noReader ? nullptr : elementReader);
        if (before != STATUS_OK) {
            require(plan.lengthCalls == 0 && plan.elementCalls == 0, "a refused array asks its callbacks");
            return expect(status, before);
        }
        require(plan.lengthCalls == 1 && plan.toldCount == count, "the length callback is told another count");
        if (!plan.accepted || !plan.stillHeld) {
            require(plan.elementCalls == 0, "a refused array calls its element reader");
            return expect(status, plan.accepted ? STATUS_INVALID_OPERATION : STATUS_NO_MEMORY);
        }
        expectElements(plan, count, status);
    }

    void setPosition() {
        const auto kind = input_.take<uint8_t>();
        const auto value = input_.take<uint8_t>();
        const auto size = static_cast<int64_t>(model_.data.size());
        int64_t position = 0;
        switch (kind % 4) {
            case 0: position = value; break;
            case 1: position = size + value % 16 - 8; break;
            case 2: position = INT32_MAX - value % 4; break;  // no write fits there
            default: position = value == 0 ? INT32_MIN : -static_cast<int64_t>(value); break;
        }
        const binder_status_t status = AParcel_setDataPosition(parcel_, static_cast<int32_t>(position));
        binder_status_t expected = STATUS_BAD_VALUE;
        if (position >= 0) {
            model_.position = static_cast<uint64_t>(position);
            expected = STATUS_OK;
        }
        expect(status, expected);
    }

    void marshal() {
        const size_t size = model_.data.size();
        const size_t start = input_.take<uint8_t>() % (size + 8);
        const size_t length = input_.take<uint8_t>() % (size + 8);
        const bool noBuffer = input_.take<uint8_t>() & 1;
        std::vector<uint8_t> out(length + 1, 0xa5);
        const binder_status_t status = AParcel_marshal(parcel_, noBuffer ? nullptr : out.data(), start, length);
        const bool fits = start <= size && length <= size - start;
        const binder_status_t expected = fits && !(noBuffer && length > 0) ? STATUS_OK : STATUS_BAD_VALUE;
        if (expected == STATUS_OK && !noBuffer) {
            require(std::equal(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(length),
                               model_.data.begin() + static_cast<std::ptrdiff_t>(start)),
                    "marshal gives other bytes");
        }
        require(out.back() == 0xa5 && (expected == STATUS_OK || out.front() == 0xa5), "marshal writes beyond its range");
        expect(status, expected);
    }

    void unmarshal() {
        const size_t length = input_.take<uint8_t>() % 65;
        const auto flags = input_.take<uint8_t>();
        std::vector<uint8_t> bytes(length);
        for (uint8_t& byte : bytes) byte = input_.take<uint8_t>();
        const bool noBuffer = flags & 1;
        const size_t passed = (flags & 2) ? size_t{1} << 31 : length;
        const binder_status_t status = AParcel_unmarshal(parcel_, noBuffer ? nullptr : bytes.data(), passed);
        binder_status_t expected = STATUS_OK;
        if (passed > INT32_MAX || (passed > 0 && noBuffer)) {
            expected = STATUS_BAD_VALUE;
        } else if (model_.limit >= 0 && passed > static_cast<size_t>(model_.limit)) {
            expected = STATUS_NO_MEMORY;
        } else {
            model_.data = bytes;
            model_.position = 0;
        }
        expect(status, expected);
    }

    void limit() {
        const auto value = input_.take<int8_t>();
        model_.limit = value < 0 ? -1 : value;
        AParcelHost_setDataSizeLimit(parcel_, model_.limit);
        requireModel();
    }

    Input& input_;
    graphics_fuzz::Parcel parcel_;
    Model model_;
    int operations_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input(data, size);
    Sequence(input).runAll();
    return 0;
}
