/*
 * Loads, dumps, copies and remaps the fields of an object by name, and calls its operations by
 * name. The registry owns one TypeInfo per type name; its FieldSet pairs each field with an
 * adapter that turns the owner's pointer into the one the field works on. Loading runs from JSON
 * key to entry to codec, and a failure travels back up as a LoadError that gains the field's name
 * on the way. What a type inherits is merged in once, on first use.
 */
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// Worded to end a sentence such as "expected [x, y], found a list of 3".
std::string DescribeJson(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "nothing (null)";
    case Json::value_t::boolean:
        return std::string("the flag ") + (j.get<bool>() ? "true" : "false");
    case Json::value_t::string:
        // dump puts the text in quotes, so an empty or blank one still shows in the message.
        return "the text " + j.dump();
    case Json::value_t::array:
        return "a list of " + std::to_string(j.size());
    case Json::value_t::object:
        return "an object";
    default:
        return "the number " + j.dump();
    }
}

// Builds the path by walking up the parents and putting each name in front. A scene object gives
// "#Level/Door"; a child inside a template gives "@templates/Orc#Hand/Blade", and the template
// root itself "@templates/Orc". A missing or destroyed object becomes JSON null, which loads back
// as an empty reference.
Json ReferenceText(const GameObject* object) {
    if (!object || !object->IsAlive()) return nullptr;
    std::string path = object->name();
    const Transform* t = object->transform().parent();
    const GameObject* root = object;
    for (; t; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
        root = &t->gameObject();
    }
    if (root->isTemplate()) {
        // Template roots are named after their file.
        auto slash = path.find('/');
        // Only the first slash turns into "#": it parts the template from the path inside it.
        return "@templates/" +
               (slash == std::string::npos ? path : path.substr(0, slash) + "#" + path.substr(slash + 1));
    }
    return "#" + path;
}

namespace {
float FloatAt(const Json& j, size_t i) {
    // Whole numbers pass and are converted; flags and numeric text are refused.
    if (!j[i].is_number()) throw LoadError("expected numbers in the list, found " + DescribeJson(j[i]));
    return j[i].get<float>();
}
} // namespace

void FieldCodec<Vec2>::Load(const Json& j, Vec2& v, LoadContext&) {
    if (!j.is_array() || j.size() != 2) throw LoadError("expected [x, y], found " + DescribeJson(j));
    // Both numbers are read before v is assigned, so a bad element leaves v as it was.
    v = {FloatAt(j, 0), FloatAt(j, 1)};
}

void FieldCodec<Vec3>::Load(const Json& j, Vec3& v, LoadContext&) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3))
        throw LoadError("expected [x, y] or [x, y, z], found " + DescribeJson(j));
    // Two numbers are enough; z is then set to 0, not kept from before.
    v = {FloatAt(j, 0), FloatAt(j, 1), j.size() == 3 ? FloatAt(j, 2) : 0.0f};
}

void FieldCodec<Color>::Load(const Json& j, Color& v, LoadContext&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The digits are checked here because sscanf's %x would also take spaces, signs or a "0x"
        // prefix.
        bool ok = s.size() >= 7 && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        // Only lengths 7 and 9 pass, so "#RRGGBB" plus a single digit is refused. Without the last
        // pair, alpha stays 255.
        ok = ok &&
             (s.size() == 7 ? std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3
                            : s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) throw LoadError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + DescribeJson(j));
        // "#FF8000" reads as 255, 128, 0 and becomes about (1, 0.502, 0, 1).
        v = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw LoadError("expected a colour [r, g, b, a] or \"#RRGGBB\", found " + DescribeJson(j));
    // List values are taken as they are, neither divided by 255 nor limited to 0..1; a missing
    // alpha means opaque.
    v = {FloatAt(j, 0), FloatAt(j, 1), FloatAt(j, 2), j.size() == 4 ? FloatAt(j, 3) : 1.0f};
}

void FieldCodec<Ref<GameObject>>::Load(const Json& j, Ref<GameObject>& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string())
        throw LoadError("expected a reference \"#Name\" or \"@templates/Name\", found " + DescribeJson(j));
    v = ctx.ResolveObject(j.get<std::string>());
}

// ---------------------------------------------------------------------------------------------

void FieldSet::Add(std::shared_ptr<FieldBase> field, Adapter adapt) {
    // A field with a known name takes over the old one's place, so a type can redefine an
    // inherited field without listing it twice or changing the order.
    auto same = std::find_if(entries_.begin(), entries_.end(),
                             [&](const Entry& e) { return e.field->name() == field->name(); });
    if (same != entries_.end())
        *same = {std::move(field), adapt};
    else
        entries_.push_back({std::move(field), adapt});
    ListRemapped();
}

void FieldSet::Append(const FieldSet& base) {
    // Unlike Add, this does not look for equal names.
    entries_.insert(entries_.end(), base.entries_.begin(), base.entries_.end());
    ListRemapped();
}

// Keeps copies of the entries that may hold references, so RemapAll skips plain fields. It is
// rebuilt whole because Add may have replaced an entry; any new way of changing entries_ must call
// it too.
void FieldSet::ListRemapped() {
    remapped_.clear();
    for (auto& e : entries_)
        if (e.field->mayHoldReferences()) remapped_.push_back(e);
}

const FieldSet::Entry* FieldSet::Find(std::string_view name) const {
    for (auto& e : entries_)
        if (e.field->name() == name) return &e;
    return nullptr;
}

std::string FieldSet::Names() const {
    std::string out;
    for (auto& e : entries_) out += (out.empty() ? "" : ", ") + e.field->name();
    return out.empty() ? "(none)" : out;
}

// Goes by the keys in the JSON, so fields it does not mention keep their values. An unknown key
// throws unless it is in ignore. Fields loaded before a failure stay changed.
void FieldSet::LoadObject(void* owner, const Json& j, LoadContext& ctx,
                          const std::vector<std::string>& ignore) const {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(ignore.begin(), ignore.end(), key) != ignore.end()) continue;
        const Entry* e = Find(key);
        if (!e) throw LoadError("unknown field '" + key + "' (known fields: " + Names() + ")");
        try {
            e->field->Load(e->adapt(owner), it.value(), ctx);
        } catch (const LoadError& err) {
            // Nested objects add one prefix per level, so the message reads as a path: "field 'a':
            // field 'b': expected ...".
            throw LoadError("field '" + key + "': " + err.what());
        } catch (const std::exception& err) {
            // Errors of other kinds, such as the JSON library's own, become LoadErrors too, so
            // callers have one type to catch.
            throw LoadError("field '" + key + "': " + err.what());
        }
    }
}

Json FieldSet::DumpObject(const void* owner) const {
    Json out = Json::object();
    for (auto& e : entries_) out[e.field->name()] = e.field->Dump(Adapted(e, owner));
    return out;
}

// Both pointers go through the same adapters, so both must point to owners of the type this set
// describes.
void FieldSet::CopyAll(const void* from, void* to) const {
    for (auto& e : entries_) e.field->Copy(Adapted(e, from), e.adapt(to));
}

void FieldSet::RemapAll(void* owner, const RemapContext& ctx) const {
    for (auto& e : remapped_) e.field->Remap(e.adapt(owner), ctx);
}

// ---------------------------------------------------------------------------------------------

std::unique_ptr<Component> TypeInfo::Create() const {
    return factory_();
}

// Merges the bases' fields and operations into this type's own. It waits for first use because
// bases are given as functions, which may name types registered later; a base that is still null
// then is left out for good.
void TypeInfo::Resolve() const {
    if (resolved_) return;
    // Set before the bases are visited, so a type met again through its own bases returns at once
    // instead of recursing without end.
    resolved_ = true;
    FieldSet merged;
    for (auto& baseOf : bases_) {
        const TypeInfo* base = baseOf();
        if (!base) continue;
        merged.Append(base->fields());
        for (auto& name : base->OperationNames())
            if (!operations_.count(name))
                operations_[name] = [base, name](Component& c, const std::string* arg) {
                    base->CallOperation(c, name, arg);
                };
    }
    // Own fields go in last so that they replace inherited ones: bases giving speed, hp and an own
    // hp yield speed, then the own hp.
    for (auto& e : fields_.entries()) merged.Add(e.field, e.adapt);
    fields_ = std::move(merged);
}

// Returns false only for an unknown name; arg is handed on unchecked, so a null pointer reaches
// the operation.
bool TypeInfo::CallOperation(Component& target, std::string_view name, const std::string* arg) const {
    Resolve();
    auto it = operations_.find(name);
    if (it == operations_.end()) return false;
    it->second(target, arg);
    return true;
}

std::vector<std::string> TypeInfo::OperationNames() const {
    Resolve();
    std::vector<std::string> out;
    for (auto& [name, op] : operations_) out.push_back(name);
    return out;
}

std::optional<std::string> TypeInfo::ReadFieldText(const Component& c, std::string_view field) const {
    const FieldSet::Entry* e = fields().Find(field);
    if (!e) return std::nullopt;
    // The adapter takes a mutable pointer, hence the cast on a const component.
    Json value = e->field->Dump(e->adapt(const_cast<Component*>(&c)));
    // Text comes back without JSON quotes, other values as JSON, such as true or [1.0,2.0]. An
    // empty optional means there is no such field, while a null value gives "null".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, TypeInfo::Factory factory) {
    auto& slot = types_[name];
    // Adding a name again destroys the earlier TypeInfo, and with it the validity of pointers that
    // Find or All gave out for it. Adding other names leaves pointers valid, as each TypeInfo has
    // its own allocation.
    slot = std::make_unique<TypeInfo>(name, std::move(factory));
    return *slot;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, t] : types_) out.push_back(t.get());
    return out;
}

} // namespace engine
