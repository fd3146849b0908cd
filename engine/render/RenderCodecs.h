/*
 * Turns JSON values into the render enums. Enums that need only a table of names pass it to a
 * shared macro. DepthWrite and ColorWriteMask have their own Read functions, because the first
 * also takes a boolean and the second combines several channel letters into one mask. A colour
 * mask that cannot be read is reported through the LoadContext and leaves the caller's value as it
 * was.
 */
#pragma once
// Private to engine/render (.cpp files only): JSON readers for the render enums,
// which files may write by name ("Alpha", "Equal") or by number.

#include "engine/assets/NamedEnumCodec.h"
#include "engine/assets/Reflect.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/RenderState.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace fp {

// These strings are part of the file format, so changing one breaks files that use that name,
// while the C++ enumerator beside it can be renamed freely. Two names may give one value: "Ramp"
// and "Wedge" in the primitive table both read as PrimitiveType::Wedge.
FP_NAMED_ENUM_JSON_CODEC(BlendMode, "blend mode", {"Opaque", BlendMode::Opaque}, {"Alpha", BlendMode::Alpha},
                    {"Premultiplied", BlendMode::Premultiplied}, {"Additive", BlendMode::Additive},
                    {"Multiply", BlendMode::Multiply})
FP_NAMED_ENUM_JSON_CODEC(CompareFunction, "comparison", {"Never", CompareFunction::Never}, {"Less", CompareFunction::Less},
                    {"Equal", CompareFunction::Equal}, {"LessEqual", CompareFunction::LessEqual},
                    {"Greater", CompareFunction::Greater}, {"NotEqual", CompareFunction::NotEqual},
                    {"GreaterEqual", CompareFunction::GreaterEqual}, {"Always", CompareFunction::Always})
FP_NAMED_ENUM_JSON_CODEC(StencilOp, "stencil operation", {"Keep", StencilOp::Keep}, {"Zero", StencilOp::Zero},
                    {"Replace", StencilOp::Replace}, {"IncrementSaturate", StencilOp::IncrementSaturate},
                    {"DecrementSaturate", StencilOp::DecrementSaturate}, {"Invert", StencilOp::Invert},
                    {"IncrementWrap", StencilOp::IncrementWrap}, {"DecrementWrap", StencilOp::DecrementWrap})
FP_NAMED_ENUM_JSON_CODEC(CullMode, "cull mode", {"Off", CullMode::Off}, {"Front", CullMode::Front}, {"Back", CullMode::Back})
FP_NAMED_ENUM_JSON_CODEC(CameraClearFlags, "clear flag", {"Skybox", CameraClearFlags::Skybox},
                    {"SolidColor", CameraClearFlags::SolidColor}, {"Depth", CameraClearFlags::Depth},
                    {"Nothing", CameraClearFlags::Nothing})
FP_NAMED_ENUM_JSON_CODEC(FilterMode, "filter mode", {"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear},
                    {"Trilinear", FilterMode::Trilinear})
FP_NAMED_ENUM_JSON_CODEC(TextureWrapMode, "wrap mode", {"Repeat", TextureWrapMode::Repeat}, {"Clamp", TextureWrapMode::Clamp})
FP_NAMED_ENUM_JSON_CODEC(PrimitiveType, "primitive", {"None", PrimitiveType::None}, {"Cube", PrimitiveType::Cube},
                    {"Plane", PrimitiveType::Plane}, {"Quad", PrimitiveType::Quad}, {"Wedge", PrimitiveType::Wedge},
                    {"Ramp", PrimitiveType::Wedge}, {"Cylinder", PrimitiveType::Cylinder},
                    {"Stairs", PrimitiveType::Stairs})

// Depth writes: true / false, or "Auto", "On", "Off".
template <>
struct Codec<DepthWrite> {
  static std::string kind() { return "DepthWrite"; }
  static bool Read(const Json& j, DepthWrite& out, LoadContext& ctx) {
    // A boolean needs its own mapping because the enumerators do not follow 0 and 1: casting true
    // would give 1, which is Off. Auto cannot be reached from a boolean.
    if (j.is_boolean()) {
      out = j.get<bool>() ? DepthWrite::On : DepthWrite::Off;
      return true;
    }
    return detail::ReadNamedEnum<DepthWrite>(j, out, ctx, "depth write",
                                             {{"Auto", DepthWrite::Auto}, {"Off", DepthWrite::Off}, {"On", DepthWrite::On}});
  }
};

// Colour writes: a channel string ("RGBA", "RGB", "A", "" or "0" for none) or a 0..15 mask.
template <>
struct Codec<ColorWriteMask> {
  static std::string kind() { return "ColorWriteMask"; }
  static bool Read(const Json& j, ColorWriteMask& out, LoadContext& ctx) {
    // The number is read as 64 bits and checked before it is narrowed to the 8-bit enum; otherwise
    // 256 would wrap to 0 and silently turn off all colour writes. As an example, 14 is 8 + 4 + 2,
    // so red, green and blue without alpha.
    if (j.is_number_integer()) {
      int64_t v = j.get<int64_t>();
      if (v < 0 || v > 15) return ctx.Fail("a colour mask number is 0..15");
      out = static_cast<ColorWriteMask>(v);
      return true;
    }
    if (!j.is_string()) return ctx.Fail("expected colour channels (\"RGBA\", \"RGB\", \"0\", ...)");
    std::string s = j.get<std::string>();
    int mask = 0;
    // "0" has to skip the loop, since the digit is not a channel letter and would be rejected
    // there.
    if (s != "0")
      for (char c : s) {
        // Bits are combined with OR, so order and repeats do not matter: "RGB" and "BGR" both give
        // 8 | 4 | 2 = 14. Lower-case letters fail.
        if (c == 'R') mask |= ColorWriteR;
        else if (c == 'G') mask |= ColorWriteG;
        else if (c == 'B') mask |= ColorWriteB;
        else if (c == 'A') mask |= ColorWriteA;
        else return ctx.Fail("colour channels are written with R, G, B and A (\"" + s + "\")");
      }
    // Assigned only after the whole string has passed, so "RGX" fails without leaving a half-built
    // mask in out.
    out = static_cast<ColorWriteMask>(mask);
    return true;
  }
};

}  // namespace fp
