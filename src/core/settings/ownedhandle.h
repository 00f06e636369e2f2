// A system handle with one owner that closes it exactly once: the file
// descriptors of the POSIX settings writer and the handles of the Windows one.
// SPDX-License-Identifier: MIT
#pragma once

#include <concepts>
#include <utility>

namespace kelvra {

// `Closer` says which value means "no handle" and how a handle is closed:
//   using Value = ...;
//   static Value Invalid();
//   static bool IsValid(Value);
//   bool Close(Value) const;  // whether the close succeeded
template <typename Closer>
class OwnedHandle {
public:
    using Value = typename Closer::Value;

    explicit OwnedHandle(Closer closer, Value value = Closer::Invalid())
        : FCloser(std::move(closer)), FValue(value)
    {}
    explicit OwnedHandle(Value value = Closer::Invalid()) requires std::default_initializable<Closer>
        : FCloser(), FValue(value)
    {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() { Close(); }

    void Reset(Value value)
    {
        Close();
        FValue = value;
    }
    [[nodiscard]] Value Get() const { return FValue; }
    [[nodiscard]] bool Valid() const { return Closer::IsValid(FValue); }

    // Whether the close succeeded: a failed close can mean lost data. The
    // handle is given up either way, so it is never closed twice.
    bool Close()
    {
        if (!Valid())
            return true;
        return FCloser.Close(std::exchange(FValue, Closer::Invalid()));
    }

private:
    Closer FCloser;
    Value FValue;
};

} // namespace kelvra
