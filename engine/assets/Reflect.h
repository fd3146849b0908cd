/*
 * Connects C++ members to JSON: a Codec for a value type reads it, names its kind and, where it
 * can hold references, remaps them. StructBuilder and TypeBuilder turn member pointers into
 * type-erased callbacks around the matching Codec, so the loaders work on void* or Object* without
 * knowing the type. TypeRegistry::Register runs a type's Reflect once and keeps the result in its
 * descriptor. References to local ids are filled in after the read, so a value must not move in
 * between.
 */
#pragma once
// Declaring fields and operations for the loaders (include in .cpp files only: it
// brings in the JSON library).
//
//   void Door::Reflect(fp::TypeBuilder<Door>& t) {
//     t.Field("m_Locked", &Door::m_Locked)
//      .Field("m_Other", &Door::m_Other)       // Ref<Door>: {"ref": 7} in a scene
//      .Operation("Unlock", &Door::Unlock);    // callable from action lists
//   }
//
// Field kinds: bool, integers, float, double, std::string, enums (as integers),
// Vector2/3/4, Quaternion (Euler degrees [x, y, z] or [x, y, z, w]), Color
// ([r, g, b] or [r, g, b, a]), Bounds ({"center", "extents"|"size"}), Ref<T>,
// ActionList, std::vector of any kind, and structs that declare
//   static void Reflect(fp::StructBuilder<S>& s);

#include "engine/assets/ActionList.h"
#include "engine/assets/LoadContext.h"
#include "engine/assets/RefCast.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace fp {

using Json = nlohmann::json;

// Loads (or finds loaded) the asset at a content-relative path, for {"asset": path}.
Object* LoadReferencedAsset(LoadContext& ctx, const std::string& path);

// Left undefined, so that registering a field of an unsupported type fails to compile. Enable is
// the slot for the enable_if conditions below. Remap is optional: the builders test whether a
// codec has one.
template <class M, class Enable = void>
struct Codec;  // Read(json, M&, ctx) -> bool; Remap(M&, table); kind()

// Naming kind() is enough, since the expression is invalid for a type whose Codec is undefined.
template <class M>
concept HasCodec = requires { Codec<M>::kind(); };

namespace detail {
// Lets the vector codec decide at compile time whether to visit its elements. Vectors unwrap
// recursively, so a vector of vectors of Ref<T> is true and a vector of int is false.
template <class M>
constexpr bool kHasRefs = false;
template <class T>
constexpr bool kHasRefs<Ref<T>> = true;
template <class X>
constexpr bool kHasRefs<std::vector<X>> = kHasRefs<X>;
template <>
inline constexpr bool kHasRefs<ActionList> = true;
}  // namespace detail

template <>
struct Codec<bool> {
  static std::string kind() { return "bool"; }
  static bool Read(const Json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false");
    out = j.get<bool>();
    return true;
  }
};

// bool is excluded because is_integral holds for it too, and it has its own codec that refuses 0
// and 1.
template <class I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static std::string kind() { return "int"; }
  static bool Read(const Json& j, I& out, LoadContext& ctx) {
    long double v;
    // Unsigned comes first because the library also reports unsigned values as integers, and one
    // above the int64_t maximum would not survive get<int64_t>(). A float passes only when it is
    // whole: 2.0 reads as 2, 2.5 is refused.
    if (j.is_number_unsigned())
      v = static_cast<long double>(j.get<uint64_t>());
    else if (j.is_number_integer())
      v = static_cast<long double>(j.get<int64_t>());
    else if (j.is_number_float() && j.get<double>() == static_cast<double>(static_cast<long long>(j.get<double>())))
      v = j.get<double>();
    else
      return ctx.Fail("expected a whole number");
    // The limits are those of the field's own type, so 300 fails for a uint8_t instead of wrapping
    // to 44.
    if (v < static_cast<long double>(std::numeric_limits<I>::min()) ||
        v > static_cast<long double>(std::numeric_limits<I>::max()))
      return ctx.Fail("number out of range");
    out = static_cast<I>(v);
    return true;
  }
};

// Accepts whatever number fits the underlying type, whether or not an enumerator has that value. A
// full specialization, such as FP_NAMED_ENUM_JSON_CODEC declares, takes precedence over this
// partial one.
template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string kind() { return "enum"; }
  static bool Read(const Json& j, E& out, LoadContext& ctx) {
    std::underlying_type_t<E> v{};
    if (!Codec<std::underlying_type_t<E>>::Read(j, v, ctx)) return false;
    out = static_cast<E>(v);
    return true;
  }
};

template <class F>
struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static std::string kind() { return "float"; }
  static bool Read(const Json& j, F& out, LoadContext& ctx) {
    // Whole numbers count as numbers too, so 1 and 1.0 read alike.
    if (!j.is_number()) return ctx.Fail("expected a number");
    out = static_cast<F>(j.get<double>());
    return true;
  }
};

template <>
struct Codec<std::string> {
  static std::string kind() { return "string"; }
  static bool Read(const Json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string");
    out = j.get<std::string>();
    return true;
  }
};

namespace detail {
// Writes to consecutive floats from out on, so a caller passing &v.x relies on the components
// lying next to each other in order. A wrong length fails before anything is written; a wrong
// element fails after the earlier ones have been stored. The optional count tells the caller which
// of the allowed lengths it got.
inline bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx,
                       const char* what, size_t* count = nullptr) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return ctx.Fail(std::string("expected ") + what);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return ctx.Fail(std::string("expected ") + what);
    out[i] = j[i].get<float>();
  }
  if (count) *count = j.size();
  return true;
}
}  // namespace detail

template <>
struct Codec<Vector2> {
  static std::string kind() { return "Vector2"; }
  static bool Read(const Json& j, Vector2& out, LoadContext& ctx) {
    return detail::ReadFloats(j, &out.x, 2, 2, ctx, "[x, y]");
  }
};
template <>
struct Codec<Vector3> {
  static std::string kind() { return "Vector3"; }
  static bool Read(const Json& j, Vector3& out, LoadContext& ctx) {
    return detail::ReadFloats(j, &out.x, 3, 3, ctx, "[x, y, z]");
  }
};
template <>
struct Codec<Vector4> {
  static std::string kind() { return "Vector4"; }
  static bool Read(const Json& j, Vector4& out, LoadContext& ctx) {
    return detail::ReadFloats(j, &out.x, 4, 4, ctx, "[x, y, z, w]");
  }
};
template <>
struct Codec<Quaternion> {
  static std::string kind() { return "Quaternion"; }
  static bool Read(const Json& j, Quaternion& out, LoadContext& ctx) {
    float v[4];
    size_t n = 0;
    if (!detail::ReadFloats(j, v, 3, 4, ctx, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]", &n)) return false;
    // Three numbers are angles, four are the quaternion itself. The file puts w last but the
    // constructor takes it first, hence v[3] in front. Normalizing makes rounded authored values a
    // unit rotation.
    out = n == 3 ? math::Euler(v[0], v[1], v[2]) : glm::normalize(Quaternion(v[3], v[0], v[1], v[2]));
    return true;
  }
};
template <>
struct Codec<Color> {
  static std::string kind() { return "Color"; }
  static bool Read(const Json& j, Color& out, LoadContext& ctx) {
    // The preset 1 is the alpha that remains when only three numbers are given.
    float v[4] = {0, 0, 0, 1};
    if (!detail::ReadFloats(j, v, 3, 4, ctx, "[r, g, b] or [r, g, b, a]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
};
template <>
struct Codec<Bounds> {
  static std::string kind() { return "Bounds"; }
  static bool Read(const Json& j, Bounds& out, LoadContext& ctx) {
    // Comparing the two contains() results refuses both cases at once: neither "extents" nor
    // "size", and the two together.
    if (!j.is_object() || !j.contains("center") || (j.contains("extents") == j.contains("size")))
      return ctx.Fail("expected {\"center\": [x, y, z], \"extents\" or \"size\": [x, y, z]}");
    for (auto& [key, value] : j.items()) {
      ctx.Push(key);
      bool ok = true;
      if (key == "center")
        ok = Codec<Vector3>::Read(value, out.center, ctx);
      else if (key == "extents")
        ok = Codec<Vector3>::Read(value, out.extents, ctx);
      else if (key == "size") {
        Vector3 size;
        ok = Codec<Vector3>::Read(value, size, ctx);
        // Extents are half the size: a size of [2, 4, 6] gives extents of [1, 2, 3].
        out.extents = size * 0.5f;
      } else
        ok = ctx.Fail("unknown member");
      ctx.Pop();
      if (!ok) return false;
    }
    return true;
  }
};

namespace detail {
// Reads {"ref": id} or {"asset": path} and hands the object to `assign`.
bool ReadReference(const Json& j, LoadContext& ctx, const std::function<bool(Object*)>& assign);
}  // namespace detail

template <class T>
struct Codec<Ref<T>> {
  // T may be an interface without StaticType, in which case the kind is plain "Ref".
  static std::string kind() {
    if constexpr (requires { T::StaticType(); })
      return "Ref<" + std::string(T::StaticType().name) + ">";
    else
      return "Ref";
  }
  static bool Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
    // Cleared first because ReadReference does not call back for null or for an asset that failed
    // to load, and an earlier value would otherwise stay.
    out = nullptr;
    // This address is used again when a deferred id is resolved, so the Ref must outlive the load
    // and stay where it is.
    Ref<T>* slot = &out;
    return detail::ReadReference(j, ctx, [slot](Object* o) {
      // RefCast lets a reference to a game object fill a field of a component type. Returning
      // false reports that the object holds no T.
      T* t = RefCast<T>(o);
      *slot = t;
      return t != nullptr;
    });
  }
  // The table is keyed by Object, and T may be an interface that does not derive from it, hence
  // the dynamic_cast. A target that was not copied is left as it is.
  static void Remap(Ref<T>& r, const RemapTable& table) {
    if (T* t = r.get())
      if (Object* copy = table.Find(dynamic_cast<const Object*>(t))) r = RefCast<T>(copy);
  }
};

template <class X>
struct Codec<std::vector<X>> {
  static std::string kind() { return "list<" + Codec<X>::kind() + ">"; }
  static bool Read(const Json& j, std::vector<X>& out, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list");
    // Emptied before the resize so that each element starts default-built; otherwise members
    // missing from the JSON would keep values from the previous content.
    out.clear();
    out.resize(j.size());  // sized once: deferred references point into the elements
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.Push(i);
      bool ok = Codec<X>::Read(j[i], out[i], ctx);
      ctx.Pop();
      if (!ok) return false;
    }
    return true;
  }
  static void Remap(std::vector<X>& v, const RemapTable& table) {
    if constexpr (detail::kHasRefs<X>)
      for (X& x : v) Codec<X>::Remap(x, table);
  }
};

template <>
struct Codec<ActionList> {
  static std::string kind() { return "ActionList"; }
  static bool Read(const Json& j, ActionList& out, LoadContext& ctx);
  static void Remap(ActionList& a, const RemapTable& table);
};

// ---- Structs ------------------------------------------------------------------

struct StructField {
  std::string name;
  std::string kind;
  // The void* must be the address of the very struct type whose builder made the callback, as it
  // is cast back without a check.
  std::function<bool(void*, const Json&, LoadContext&)> read;
  std::function<void(void*, const RemapTable&)> remap;  // null without references
};

template <class S>
class StructBuilder {
public:
  // C is deduced from the member pointer and may be a base of S, so inherited members can be
  // registered as well.
  template <class M, class C>
  StructBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, S>);
    StructField f;
    f.name = name;
    f.kind = Codec<M>::kind();
    f.read = [member](void* s, const Json& j, LoadContext& ctx) {
      return Codec<M>::Read(j, static_cast<S*>(s)->*member, ctx);
    };
    // A codec without Remap leaves the callback null, which Codec<S>::Remap tests before calling.
    if constexpr (requires(M& m, const RemapTable& t) { Codec<M>::Remap(m, t); })
      f.remap = [member](void* s, const RemapTable& t) { Codec<M>::Remap(static_cast<S*>(s)->*member, t); };
    fields.push_back(std::move(f));
    return *this;
  }
  std::vector<StructField> fields;
};

namespace detail {
bool ReadStruct(const std::vector<StructField>& fields, const char* typeName, void* s, const Json& j,
                LoadContext& ctx);
}

// Chosen for a class whose static Reflect accepts a StructBuilder of that class. Structs may nest,
// since their fields go through Codec again.
template <class S>
  requires requires(StructBuilder<S>& b) { S::Reflect(b); }
struct Codec<S> {
  static const std::vector<StructField>& Fields() {
    // Built on first use and shared by all later reads, so Reflect has to register the same fields
    // whatever the state of the program.
    static const std::vector<StructField> fields = [] {
      StructBuilder<S> b;
      S::Reflect(b);
      return std::move(b.fields);
    }();
    return fields;
  }
  // A constant that does not touch Fields(), so a struct holding a vector of its own type can be
  // registered without re-entering the static's initialization.
  static std::string kind() { return "struct"; }
  static bool Read(const Json& j, S& out, LoadContext& ctx) {
    return detail::ReadStruct(Fields(), "struct", &out, j, ctx);
  }
  static void Remap(S& s, const RemapTable& table) {
    for (const StructField& f : Fields())
      if (f.remap) f.remap(&s, table);
  }
};

// ---- Object types ---------------------------------------------------------------

template <class T>
class TypeBuilder {
public:
  // Keeps a reference and writes straight into the descriptor, which must outlive the builder.
  explicit TypeBuilder(TypeDescriptor& d) : d_(d) {}

  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "a field of this type or one of its bases");
    FieldInfo f;
    f.name = name;
    f.kind = Codec<M>::kind();
    // The cast is unchecked: the loader has to find the field through the descriptor of the
    // object's own type or of a base.
    f.read = [member](Object* o, const Json& j, LoadContext& ctx) {
      return Codec<M>::Read(j, static_cast<T*>(o)->*member, ctx);
    };
    // Assigns the value as it is, so a copied Ref still names the source's target until remap
    // redirects it.
    f.copy = [member](const Object* from, Object* to) {
      static_cast<T*>(to)->*member = static_cast<const T*>(from)->*member;
    };
    if constexpr (requires(M& m, const RemapTable& t) { Codec<M>::Remap(m, t); })
      f.remap = [member](Object* o, const RemapTable& t) { Codec<M>::Remap(static_cast<T*>(o)->*member, t); };
    d_.fields.push_back(std::move(f));
    return *this;
  }

  // A parameterless operation.
  template <class C>
  TypeBuilder& Operation(const char* name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    d_.operations.push_back({name, "", [fn](Object* o, const OperationArg&) { (static_cast<T*>(o)->*fn)(); }});
    return *this;
  }
  // An operation with one argument (bool, int, float, text or object).
  template <class C, class A>
  TypeBuilder& Operation(const char* name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using Arg = std::remove_cvref_t<A>;
    // The lambda keeps the name pointer for its error text, so name must live as long as the
    // descriptor; a string literal does. With the reference stripped from A, a const std::string&
    // parameter binds to a temporary that lasts for the call.
    d_.operations.push_back({name, ArgKind<Arg>(), [fn, name](Object* o, const OperationArg& a) {
                               (static_cast<T*>(o)->*fn)(Convert<Arg>(a, name));
                             }});
    return *this;
  }
  // A callable taking (T&) or (T&, argument).
  template <class F>
  TypeBuilder& Call(const char* name, F fn) {
    // A callable that works with T& alone is registered without an argument, even if it could take
    // one.
    if constexpr (std::is_invocable_v<F, T&>) {
      d_.operations.push_back({name, "", [fn](Object* o, const OperationArg&) { fn(*static_cast<T*>(o)); }});
    } else {
      // The callable gets the raw variant, without Convert, and has to check itself which
      // alternative it holds.
      d_.operations.push_back({name, "any", [fn](Object* o, const OperationArg& a) { fn(*static_cast<T*>(o), a); }});
    }
    return *this;
  }

private:
  template <class Arg>
  static std::string ArgKind() {
    if constexpr (std::is_same_v<Arg, bool>) return "bool";
    else if constexpr (std::is_integral_v<Arg>) return "int";
    else if constexpr (std::is_floating_point_v<Arg>) return "float";
    else if constexpr (std::is_same_v<Arg, std::string>) return "string";
    else return "object";
  }
  // Reads the alternative that fits Arg and throws when the variant holds another. Pointers are
  // the exception: an argument that is not an object becomes null.
  template <class Arg>
  static Arg Convert(const OperationArg& a, const char* op) {
    if constexpr (std::is_same_v<Arg, bool>) {
      if (auto* b = std::get_if<bool>(&a)) return *b;
    } else if constexpr (std::is_integral_v<Arg> || std::is_enum_v<Arg>) {
      if (auto* i = std::get_if<int>(&a)) return static_cast<Arg>(*i);
    } else if constexpr (std::is_floating_point_v<Arg>) {
      // An authored 2 is stored as an int, so float parameters accept both. The reverse is
      // refused: an authored 2.0 given to an int operation throws.
      if (auto* f = std::get_if<float>(&a)) return static_cast<Arg>(*f);
      if (auto* i = std::get_if<int>(&a)) return static_cast<Arg>(*i);
    } else if constexpr (std::is_same_v<Arg, std::string>) {
      if (auto* s = std::get_if<std::string>(&a)) return *s;
    } else if constexpr (std::is_pointer_v<Arg>) {
      using P = std::remove_pointer_t<Arg>;
      // A target that is gone, or that has no P, also arrives as null, so such operations must
      // expect it.
      if (auto* r = std::get_if<Ref<Object>>(&a)) return RefCast<P>(r->get());
      return nullptr;
    }
    throw InvalidOperationError(std::string("Operation \"") + op + "\" was given an argument of the wrong kind");
  }
  TypeDescriptor& d_;
};

// Registers T after its bases and returns its descriptor; repeated calls return the existing one.
template <class T>
const TypeDescriptor& TypeRegistry::Register() {
  if (const TypeDescriptor* d = Find(T::StaticType())) return *d;
  const TypeDescriptor* base = nullptr;
  // Recurses through T::Super until Object, so a base's descriptor exists before the derived one
  // is linked to it.
  if constexpr (!std::is_same_v<T, Object>) base = &Register<typename T::Super>();
  bool isNew = false;
  TypeDescriptor* d = Add(T::StaticType(), base, &isNew);
  // Reflect appends to the descriptor, so running it for one that already exists would list its
  // fields and operations twice.
  if (isNew) {
    // A Reflect inherited from a base takes that base's TypeBuilder and does not match here, so a
    // type without its own adds nothing.
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
      TypeBuilder<T> b(*d);
      T::Reflect(b);
    }
  }
  return *d;
}

}  // namespace fp
