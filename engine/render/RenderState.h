#pragma once
// Fixed-function state a material asks for: blending, depth, culling, colour
// writes and the stencil test. Plain values; the GL backend maps them at its edge.
// In material files every enum is written by name ("Alpha", "Equal", "Replace")
// or by its number.

#include "engine/core/TypeInfo.h"

#include <cstdint>
#include <string>

namespace fp {

enum class BlendMode : uint8_t {
  Opaque = 0,         // no blending
  Alpha = 1,          // src * a + dst * (1 - a)
  Premultiplied = 2,  // src + dst * (1 - a)
  Additive = 3,       // src * a + dst
  Multiply = 4,       // src * dst (blob shadows darken what lies under them)
};

enum class CompareFunction : uint8_t {
  Never = 1, Less = 2, Equal = 3, LessEqual = 4, Greater = 5, NotEqual = 6, GreaterEqual = 7, Always = 8,
};

enum class StencilOp : uint8_t {
  Keep = 0, Zero = 1, Replace = 2, IncrementSaturate = 3, DecrementSaturate = 4, Invert = 5,
  IncrementWrap = 6, DecrementWrap = 7,
};

enum class CullMode : uint8_t { Off = 0, Front = 1, Back = 2 };

// Which channels a draw writes; 0 writes none (a stencil mask that stays invisible).
enum ColorWriteMask : uint8_t { ColorWriteNone = 0, ColorWriteA = 1, ColorWriteB = 2, ColorWriteG = 4, ColorWriteR = 8, ColorWriteAll = 15 };

// Depth writes: Auto writes depth for opaque blending only.
enum class DepthWrite : uint8_t { Auto = 0, Off = 1, On = 2 };

// The stencil test of a material. The reference comes from the float property named
// by `refProperty` ("_Stencil") when the renderer's overrides or the material hold
// it, else from `ref`; that is how a door gives its surface and mask one value.
struct StencilState {
  int ref = 0;  // 0..255
  std::string refProperty = "_Stencil";
  CompareFunction comp = CompareFunction::Always;
  StencilOp pass = StencilOp::Keep;
  StencilOp fail = StencilOp::Keep;
  StencilOp zFail = StencilOp::Keep;
  int readMask = 255;
  int writeMask = 255;

  static void Reflect(StructBuilder<StencilState>& s);

  // The test is on only when it can change what is drawn or written.
  bool enabled() const {
    return comp != CompareFunction::Always || pass != StencilOp::Keep || fail != StencilOp::Keep ||
           zFail != StencilOp::Keep;
  }
};

const char* BlendModeName(BlendMode m);

}  // namespace fp
