/*
 * Holds the GLSL ES 3.00 text for drawing pictures and glyphs and for drawing masks. The vertex
 * stage maps pixels to clip space and hands the attributes on. The fragment stage drops pixels
 * outside `clip`, then builds the colour in a fixed order: picture or glyph coverage, pattern,
 * tint, greyscale, flash, opacity, masks. Its text has no `#version` line, so what is put before
 * it must begin with one. Texture coordinate derivatives are taken ahead of the clip test, as GLSL
 * leaves them undefined in non-uniform control flow, and `read` compares slots because sampler
 * arrays take only constant indexes.
 */
#pragma once

namespace tresk {

// With a `screenSize` of 800 by 600, position (400, 150) becomes (0, -0.5) in clip space. The flat
// outputs take one vertex's value for the whole triangle, so its vertices should agree on them.
// `ivec4` cuts fractions off, so `sourceIn` has to carry whole numbers. Its last one is a set of
// bits: 5 picks bits 1 and 4, so only the red and blue mask channels cut the paint, and the other
// two count as 1.0.
inline constexpr const char* kVertexShader = R"(#version 300 es
uniform vec2 screenSize;
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 uvsIn;
layout(location = 2) in vec4 colorIn;
layout(location = 3) in vec4 flashIn;
layout(location = 4) in vec4 clipIn;
layout(location = 5) in vec4 sourceIn;
layout(location = 6) in vec4 lookIn;
out vec2 at;
out vec4 uvs;
out vec4 color;
flat out vec4 flash;
flat out vec4 clip;
flat out ivec4 source;
flat out vec4 look;

void main() {
  at = position;
  uvs = uvsIn;
  color = colorIn;
  flash = flashIn;
  clip = clipIn;
  source = ivec4(sourceIn);
  look = lookIn;
  gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

/// One program is built for each set of needs that a batch has, from this text and a few
/// definitions before it: `SLOTS`, the textures that the batch reads (up to `Geometry::kSlots`),
/// and 0 or 1 for each of `GLYPHS`, `PATTERN`, `MASKED`, `LOOK` (greyscale and flash) and
/// `DRAWS_MASKS`. What a batch does not need costs its pixels nothing.
inline constexpr const char* kFragmentShader = R"(
precision highp float;
precision lowp sampler2DArray;
uniform sampler2DArray slots[SLOTS > 0 ? SLOTS : 1];
uniform float rows[SLOTS > 0 ? SLOTS : 1];  // each one's height in coordinates over its own
uniform sampler2D masks;
uniform ivec4 maskBox;        // the screen pixels that the mask buffer covers, as its corners
uniform float fieldRange;     // from edge to empty, in texture coordinates
in vec2 at;                   // in screen pixels
in vec4 uvs;                  // the picture's, the pattern's
in vec4 color;
flat in vec4 flash;
flat in vec4 clip;
flat in ivec4 source;         // kind, slot, pattern slot, mask channels
flat in vec4 look;            // greyscale, additive, growth, softness
out vec4 result;

#if SLOTS > 0
vec4 read(int slot, vec3 at) {
#if SLOTS > 1
  if (slot == 0) return textureLod(slots[0], at * vec3(1.0, rows[0], 1.0), 0.0);
#if SLOTS > 2
  if (slot == 1) return textureLod(slots[1], at * vec3(1.0, rows[1], 1.0), 0.0);
#if SLOTS > 3
  if (slot == 2) return textureLod(slots[2], at * vec3(1.0, rows[2], 1.0), 0.0);
#endif
#endif
#endif
  return textureLod(slots[SLOTS - 1], at * vec3(1.0, rows[SLOTS - 1], 1.0), 0.0);
}
#endif

void main() {
#if GLYPHS
  float pixel = 0.5 * (length(dFdx(uvs.xy)) + length(dFdy(uvs.xy)));
#endif
  if (any(lessThan(at, clip.xy)) || any(greaterThan(at, clip.zw))) discard;

#if SLOTS > 0
  vec4 paint = source.x == 0 ? vec4(1.0) : read(source.y, vec3(uvs.xy, 0.0)).bgra;
#else
  vec4 paint = vec4(1.0);
#endif
#if GLYPHS
  if (source.x == 2) {
    float field = paint.b * (255.0 / 128.0);
    float blur = max(pixel / fieldRange, look.w);
    // The edge stays clear of the field's end, where the glyph's box would show.
    float edge = max(1.0 - look.z, 0.5 * blur);
    paint = vec4(clamp((field - edge) / blur + 0.5, 0.0, 1.0));
  }
#endif
#if DRAWS_MASKS
  result = color * paint.a;
#else
#if PATTERN
  if (source.z != 255) paint *= read(source.z, vec3(uvs.zw, 0.0)).bgra;
#endif
  paint.rgb *= color.rgb;
#if LOOK
  paint.rgb = mix(paint.rgb, vec3(dot(paint.rgb, vec3(0.3, 0.59, 0.11))), look.x);
  paint.rgb = mix(paint.rgb, flash.rgb * paint.a, flash.a);
#endif
  paint *= color.a;
#if MASKED
  if (source.w != 0) {
    bvec4 cuts = bvec4(ivec4(source.w) & ivec4(1, 2, 4, 8));
    // Beyond the buffer every mask is empty.
    ivec2 pixel = ivec2(at);
    bool within = all(greaterThanEqual(pixel, maskBox.xy)) && all(lessThan(pixel, maskBox.zw));
    vec4 left = mix(vec4(1.0), within ? texelFetch(masks, pixel - maskBox.xy, 0) : vec4(0.0), cuts);
    paint *= left.r * left.g * left.b * left.a;
  }
#endif
  result = vec4(paint.rgb, paint.a * (1.0 - look.y));
#endif
}
)";

}  // namespace tresk
