#pragma once

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/RemapContext.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

// A data file that cannot be used as it stands. The message says what was expected; loaders
// add the file, object, component and field in front.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resolves the references of the file being loaded: "#Name" (an object of the same file, or a
// path "#Parent/Child"), "@templates/X", and assets "@kind/name".
class LoadContext {
public:
    virtual ~LoadContext() = default;
    virtual GameObject* ResolveObject(const std::string& reference) = 0;
    virtual std::shared_ptr<const void> ResolveAsset(const std::string& kind, const std::string& name) = 0;
};

// "#Root/Child" for a scene object, "@templates/Name" for a template root, null for none.
Json ReferenceText(const GameObject* object);
std::string DescribeJson(const Json& j); // "a number", "the text \"x\"", ...

// How a field type is read from data, written to a dump, and fixed up after a copy.
template <class T, class Enable = void> struct FieldCodec;

// Whether a value of type T can hold a reference to an object or a component, which a copy must
// point at the copied tree. Fields that cannot are left alone when a copy is fixed up; any class
// type not listed here (Ref, records, a codec of its own) counts as one that can.
template <class T> struct MayHoldReferences : std::bool_constant<std::is_class_v<T>> {};
template <> struct MayHoldReferences<std::string> : std::false_type {};
template <> struct MayHoldReferences<Vec2> : std::false_type {};
template <> struct MayHoldReferences<Vec3> : std::false_type {};
template <> struct MayHoldReferences<Color> : std::false_type {};
template <class T> struct MayHoldReferences<Asset<T>> : std::false_type {};
template <class T> struct MayHoldReferences<std::vector<T>> : MayHoldReferences<T> {};

namespace detail {
template <class T> T NumberFrom(const Json& j) {
    if (j.is_boolean()) return static_cast<T>(j.get<bool>() ? 1 : 0);
    if (!j.is_number()) throw LoadError("expected a number, found " + DescribeJson(j));
    if constexpr (std::is_integral_v<T>) {
        if (j.is_number_float()) {
            // A whole number written with a fraction or an exponent (or too long for an integer):
            // its range is checked before it is converted, which past the range is undefined.
            const double d = j.get<double>();
            if (std::trunc(d) != d) throw LoadError("expected a whole number, found " + DescribeJson(j));
            if (!(d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  d < static_cast<double>(std::numeric_limits<T>::max()) + 1.0))
                throw LoadError("number out of range: " + j.dump());
            return static_cast<T>(d);
        }
        long long v = j.get<long long>();
        if (j.is_number_unsigned() &&
            j.get<unsigned long long>() > static_cast<unsigned long long>(INT64_MAX))
            throw LoadError("number out of range: " + j.dump());
        if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            v > static_cast<long long>(std::numeric_limits<T>::max()))
            throw LoadError("number out of range: " + j.dump());
        return static_cast<T>(v);
    } else {
        return static_cast<T>(j.get<double>());
    }
}
} // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Load(const Json& j, T& v, LoadContext&) { v = detail::NumberFrom<T>(j); }
    static Json Dump(const T& v) { return v; }
    static void Remap(T&, const RemapContext&) {}
};

template <> struct FieldCodec<bool> {
    static void Load(const Json& j, bool& v, LoadContext&) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_integer() && (j.get<long long>() == 0 || j.get<long long>() == 1))
            v = j.get<long long>() == 1;
        else
            throw LoadError("expected true or false, found " + DescribeJson(j));
    }
    static Json Dump(const bool& v) { return v; }
    static void Remap(bool&, const RemapContext&) {}
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Load(const Json& j, T& v, LoadContext&) { v = static_cast<T>(detail::NumberFrom<int>(j)); }
    static Json Dump(const T& v) { return static_cast<int>(v); }
    static void Remap(T&, const RemapContext&) {}
};

template <> struct FieldCodec<std::string> {
    static void Load(const Json& j, std::string& v, LoadContext&) {
        if (!j.is_string()) throw LoadError("expected a text, found " + DescribeJson(j));
        v = j.get<std::string>();
    }
    static Json Dump(const std::string& v) { return v; }
    static void Remap(std::string&, const RemapContext&) {}
};

template <> struct FieldCodec<Vec2> {
    static void Load(const Json& j, Vec2& v, LoadContext&);
    static Json Dump(const Vec2& v) { return Json::array({v.x, v.y}); }
    static void Remap(Vec2&, const RemapContext&) {}
};

template <> struct FieldCodec<Vec3> {
    static void Load(const Json& j, Vec3& v, LoadContext&);
    static Json Dump(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Remap(Vec3&, const RemapContext&) {}
};

template <> struct FieldCodec<Color> {
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    static void Load(const Json& j, Color& v, LoadContext&);
    static Json Dump(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
    static void Remap(Color&, const RemapContext&) {}
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void Load(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) throw LoadError("expected a list, found " + DescribeJson(j));
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<T>::Load(j[i], out[i], ctx);
            } catch (const LoadError& e) {
                throw LoadError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
        v = std::move(out);
    }
    static Json Dump(const std::vector<T>& v) {
        Json out = Json::array();
        for (auto& e : v) out.push_back(FieldCodec<T>::Dump(e));
        return out;
    }
    static void Remap(std::vector<T>& v, const RemapContext& ctx) {
        for (auto& e : v) FieldCodec<T>::Remap(e, ctx);
    }
};

// vector<bool> has no element references, so its elements go by value.
template <> struct FieldCodec<std::vector<bool>> {
    static void Load(const Json& j, std::vector<bool>& v, LoadContext& ctx) {
        if (!j.is_array()) throw LoadError("expected a list, found " + DescribeJson(j));
        std::vector<bool> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            bool flag = false;
            try {
                FieldCodec<bool>::Load(j[i], flag, ctx);
            } catch (const LoadError& e) {
                throw LoadError("[" + std::to_string(i) + "]: " + e.what());
            }
            out[i] = flag;
        }
        v = std::move(out);
    }
    static Json Dump(const std::vector<bool>& v) {
        Json out = Json::array();
        for (bool e : v) out.push_back(e);
        return out;
    }
    static void Remap(std::vector<bool>&, const RemapContext&) {}
};

template <> struct FieldCodec<Ref<GameObject>> {
    static void Load(const Json& j, Ref<GameObject>& v, LoadContext& ctx);
    static Json Dump(const Ref<GameObject>& v) { return ReferenceText(v.get()); }
    static void Remap(Ref<GameObject>& v, const RemapContext& ctx) {
        if (GameObject* g = v.get()) v = ctx.Map(g);
    }
};

template <class T> struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Load(const Json& j, Ref<T>& v, LoadContext& ctx) {
        Ref<GameObject> object;
        FieldCodec<Ref<GameObject>>::Load(j, object, ctx);
        if (!object) {
            v = nullptr;
            return;
        }
        T* c = object->GetComponent<T>();
        if (!c)
            throw LoadError("the object " + ReferenceText(object.get()).dump() +
                            " has no component of the type this field needs");
        v = c;
    }
    static Json Dump(const Ref<T>& v) { return v ? ReferenceText(&v->gameObject()) : Json(); }
    static void Remap(Ref<T>& v, const RemapContext& ctx) {
        if (T* c = v.get()) v = ctx.Map(c);
    }
};

template <class T> struct FieldCodec<Asset<T>> {
    static void Load(const Json& j, Asset<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = {};
            return;
        }
        std::string prefix = std::string("@") + T::kAssetKind + "/";
        if (!j.is_string() || j.get<std::string>().rfind(prefix, 0) != 0)
            throw LoadError("expected a reference \"" + prefix + "Name\", found " + DescribeJson(j));
        std::string name = j.get<std::string>().substr(prefix.size());
        v = {std::static_pointer_cast<const T>(ctx.ResolveAsset(T::kAssetKind, name)), name};
    }
    static Json Dump(const Asset<T>& v) {
        return v ? Json(std::string("@") + T::kAssetKind + "/" + v.name) : Json();
    }
    static void Remap(Asset<T>&, const RemapContext&) {}
};

// ---------------------------------------------------------------------------------------------
// Fields

class FieldBase {
public:
    FieldBase(std::string name, bool mayHoldReferences)
        : name_(std::move(name)), mayHoldReferences_(mayHoldReferences) {}
    virtual ~FieldBase() = default;
    const std::string& name() const { return name_; }
    bool mayHoldReferences() const { return mayHoldReferences_; }
    virtual void Load(void* owner, const Json& j, LoadContext& ctx) const = 0;
    virtual Json Dump(const void* owner) const = 0;
    virtual void Copy(const void* from, void* to) const = 0;
    virtual void Remap(void* owner, const RemapContext& ctx) const = 0;

private:
    std::string name_;
    bool mayHoldReferences_;
};

template <class Owner, class M> class MemberField final : public FieldBase {
public:
    MemberField(std::string name, M Owner::*member)
        : FieldBase(std::move(name), MayHoldReferences<M>::value), member_(member) {}
    void Load(void* o, const Json& j, LoadContext& ctx) const override {
        FieldCodec<M>::Load(j, static_cast<Owner*>(o)->*member_, ctx);
    }
    Json Dump(const void* o) const override {
        return FieldCodec<M>::Dump(static_cast<const Owner*>(o)->*member_);
    }
    void Copy(const void* from, void* to) const override {
        static_cast<Owner*>(to)->*member_ = static_cast<const Owner*>(from)->*member_;
    }
    void Remap(void* o, const RemapContext& ctx) const override {
        FieldCodec<M>::Remap(static_cast<Owner*>(o)->*member_, ctx);
    }

private:
    M Owner::*member_;
};

// The fields of a component type or of a plain record. Each entry carries the conversion from
// the pointer the set is used with (the component, or the record) to the field's declaring class.
class FieldSet {
public:
    using Adapter = void* (*)(void*);
    struct Entry {
        std::shared_ptr<FieldBase> field;
        Adapter adapt;
    };

    void Add(std::shared_ptr<FieldBase> field, Adapter adapt);
    void Append(const FieldSet& base);
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(std::string_view name) const;

    // Reads every key of a JSON object into its field. Unknown keys are errors, except `ignore`.
    void LoadObject(void* owner, const Json& j, LoadContext& ctx,
                    const std::vector<std::string>& ignore = {}) const;
    Json DumpObject(const void* owner) const;
    void CopyAll(const void* from, void* to) const;
    // Points the references among the fields at the copies; fields that cannot hold one are skipped.
    void RemapAll(void* owner, const RemapContext& ctx) const;
    bool mayHoldReferences() const { return !remapped_.empty(); }
    std::string Names() const;

private:
    static void* Adapted(const Entry& e, const void* p) { return e.adapt(const_cast<void*>(p)); }
    void ListRemapped();
    std::vector<Entry> entries_;
    std::vector<Entry> remapped_; // the entries that may hold references, in the same order
};

// ---------------------------------------------------------------------------------------------
// Plain records with fields (SpawnObject and the like)

template <class S> struct StructInfo {
    static FieldSet& Fields() {
        static FieldSet fields;
        return fields;
    }
    static inline bool registered = false;
};

template <class S> class StructBuilder {
public:
    template <class M, class B> StructBuilder& Field(std::string name, M B::*member) {
        StructInfo<S>::Fields().Add(std::make_shared<MemberField<B, M>>(std::move(name), member),
                                    [](void* p) -> void* { return static_cast<B*>(static_cast<S*>(p)); });
        return *this;
    }
};

template <class S>
    struct FieldCodec < S,
    std::enable_if_t < std::is_class_v<S>&& std::is_default_constructible_v<S>&& requires {
    S::kReflectedRecord;
} >> {static void Load(const Json& j, S& v, LoadContext& ctx){if (!j.is_object()) throw LoadError(
         "expected an object with fields " + StructInfo<S>::Fields().Names() + ", found " + DescribeJson(j));
S out{};
StructInfo<S>::Fields().LoadObject(&out, j, ctx);
v = std::move(out);
} // namespace engine
static Json Dump(const S& v) {
    return StructInfo<S>::Fields().DumpObject(&v);
}
static void Remap(S& v, const RemapContext& ctx) {
    StructInfo<S>::Fields().RemapAll(&v, ctx);
}
}
;

// ---------------------------------------------------------------------------------------------
// Component types

class TypeInfo {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // arg is null for a call without argument.
    using Operation = std::function<void(Component&, const std::string* arg)>;

    TypeInfo(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}

    const std::string& name() const { return name_; }
    std::unique_ptr<Component> Create() const;
    const FieldSet& fields() const {
        Resolve();
        return fields_;
    }
    FieldSet& fields() { return fields_; }
    void AddBase(std::function<const TypeInfo*()> base) { bases_.push_back(std::move(base)); }

    bool HasOperation(std::string_view name) const {
        Resolve();
        return operations_.find(name) != operations_.end();
    }
    // Calls an operation by name; an operation without parameter ignores `arg`, and one with a text
    // parameter gets "" when `arg` is null. Returns false when the type has no such operation.
    bool CallOperation(Component& target, std::string_view name, const std::string* arg) const;
    void AddOperation(std::string name, Operation op) { operations_[std::move(name)] = std::move(op); }
    std::vector<std::string> OperationNames() const;

    // Text form of a field's current value (texts without quotes); nothing when there is no such field.
    std::optional<std::string> ReadFieldText(const Component& c, std::string_view field) const;

private:
    void Resolve() const;

    std::string name_;
    Factory factory_;
    mutable FieldSet fields_;
    mutable std::map<std::string, Operation, std::less<>> operations_;
    std::vector<std::function<const TypeInfo*()>> bases_;
    mutable bool resolved_ = false;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    TypeInfo& Add(std::string name, TypeInfo::Factory factory);
    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M, class B> TypeBuilder& Field(std::string name, M B::*member) {
        static_assert(std::is_base_of_v<B, T>);
        info_.fields().Add(
            std::make_shared<MemberField<B, M>>(std::move(name), member),
            [](void* c) -> void* { return static_cast<B*>(static_cast<T*>(static_cast<Component*>(c))); });
        return *this;
    }
    // Takes over the fields and operations of a registered base class. Resolved on first use, as
    // static registration runs in no set order across files.
    template <class B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.AddBase([] { return TypeSlot<B>::info; });
        return *this;
    }
    template <class R, class B> TypeBuilder& Op(std::string name, R (B::*fn)()) {
        info_.AddOperation(std::move(name),
                           [fn](Component& c, const std::string*) { (static_cast<T&>(c).*fn)(); });
        return *this;
    }
    template <class R, class B, class A>
    requires std::is_constructible_v<A, const std::string&> TypeBuilder& Op(std::string name, R (B::*fn)(A)) {
        info_.AddOperation(std::move(name), [fn](Component& c, const std::string* arg) {
            static const std::string empty;
            (static_cast<T&>(c).*fn)(arg ? *arg : empty);
        });
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T> struct TypeRegistrar {
    TypeRegistrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
        TypeInfo& info =
            TypeRegistry::Get().Add(name, [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
        TypeSlot<T>::info = &info;
        TypeBuilder<T> builder(info);
        describe(builder);
    }
};

template <class S> struct RecordRegistrar {
    explicit RecordRegistrar(void (*describe)(StructBuilder<S>&)) {
        StructBuilder<S> builder;
        describe(builder);
        StructInfo<S>::registered = true;
    }
};

} // namespace engine

// Registers a component type, its fields and its operations, in the .cpp beside the class:
//   HOLDOUT_REFLECT(GameManagerScr) { type.Field("KilledZombies", &GameManagerScr::KilledZombies); }
#define HOLDOUT_REFLECT(T)                                                                                   \
    static void HoldoutDescribe_##T(::engine::TypeBuilder<T>& type);                                         \
    static const ::engine::TypeRegistrar<T> holdoutRegistrar_##T{#T, &HoldoutDescribe_##T};                  \
    static void HoldoutDescribe_##T([[maybe_unused]] ::engine::TypeBuilder<T>& type)

// Registers the fields of a plain record that declares `static constexpr bool kReflectedRecord = true;`.
#define HOLDOUT_REFLECT_RECORD(S)                                                                            \
    static void HoldoutDescribe_##S(::engine::StructBuilder<S>& record);                                     \
    static const ::engine::RecordRegistrar<S> holdoutRecordRegistrar_##S{&HoldoutDescribe_##S};              \
    static void HoldoutDescribe_##S([[maybe_unused]] ::engine::StructBuilder<S>& record)
