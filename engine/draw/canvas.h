// Draws shapes, images and text in local coordinates through SDL_RenderGeometry.
//
// A frame is begin_frame(renderer) ... end_frame(). Everything drawn in between goes through the
// current transform (push_transform composes with it) and is tinted by the current modulate colour;
// the clip rect stack limits drawing to a screen-aligned rect. Shapes are tessellated with a 1 px
// alpha fringe (see Tessellator) and collected in one reused batch, which is handed to the renderer
// only when the texture, the blend or the clip that is drawn with changes, or at the end of the
// frame: a screen of untextured shapes is a single SDL_RenderGeometry call (two when it opens with
// opaque shapes drawn without antialiasing, which go out unblended), and once the buffers are warm a
// frame allocates nothing. A clip reaches the renderer only when something is drawn under it, so
// items that each push and pop the same clip around their drawing still share one batch.
//
// On accelerated renderers with a texture cache a frame is mostly one batch: cached pictures and
// text lie on the same atlas pages; shapes drawn between them use the page's white texel with
// colours multiplied by alpha, added shapes the same colours with alpha 0 (the page's premultiplied
// blend then adds them); and clips are cut into the triangles on the CPU instead of going to the
// renderer. Only a texture off the pages (an image file) or another page starts a new batch. The
// software renderer keeps the plain rules above, bit for bit.
//
// Angles are radians, growing clockwise on screen (from +x toward +y, since y points down).
#pragma once

#include "engine/core/math.h"
#include "engine/draw/color.h"
#include "engine/draw/mesh.h"
#include "engine/draw/style_box.h"
#include "engine/draw/tessellator.h"
#include "engine/draw/transform_2d.h"
#include "engine/text/text_style.h"

#include <SDL2/SDL_render.h>

#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace eng {

class FontChain;
class Texture;
class TextureCache;

enum class Antialiasing { ON, OFF };

// How shapes meet what is under them. MIX is ordinary alpha blending; ADD adds the shape's colour,
// weighted by its alpha, to the pixels below, as light does: a glow brightens what it covers and
// never greys it. ADD applies to untextured shapes; images always mix.
enum class BlendMode { MIX, ADD };

class Canvas {
public:
  Canvas() = default;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // --- frame ---------------------------------------------------------------------------------------
  // Starts drawing on the renderer's current target with an identity transform, white modulate and
  // no clip. The renderer may be a different one every frame (it is not owned).
  void begin_frame(SDL_Renderer* renderer);
  // Hands the pending batch to the renderer. Presenting is the display's job.
  void end_frame();
  // Submits what is batched now; needed before anyone else draws on the renderer directly.
  void flush();

  // A batch is cut when it holds this many indices, and once that many have gone out since the
  // last time, the renderer is told to start on them (SDL_RenderFlush, and glFlush under GL):
  // a software GL rasterises in threads of its own, which then work on the first part of a
  // heavy frame while this one tessellates the rest. Ordinary screens never get there.
  static constexpr int BATCH_INDICES = 16384;

  void set_fonts(FontChain* fonts) { _fonts = fonts; }
  void set_texture_cache(TextureCache* cache) { _cache = cache; }
  void set_antialiasing(Antialiasing aa) { _fringe = aa == Antialiasing::ON ? 1.0f : 0.0f; }

  // --- state stacks --------------------------------------------------------------------------------
  void push_transform(const Transform2D& local);  // composed after the current one
  void push_absolute_transform(const Transform2D& transform);  // replaces it until popped
  void pop_transform();
  const Transform2D& transform() const { return _transforms.back(); }

  void push_modulate(Color c);  // multiplied into the current modulate
  void pop_modulate();
  Color modulate() const { return _modulates.back(); }

  // The rect is local; the clip is its screen bounding box, intersected with the current clip.
  void push_clip_rect(Rect2 local_rect);
  void pop_clip_rect();

  void push_blend(BlendMode mode);
  void pop_blend();
  BlendMode blend() const { return _blends.back(); }

  // --- shapes --------------------------------------------------------------------------------------
  void draw_circle(Vec2 center, float radius, Color color);
  void draw_circle_lines(Vec2 center, float radius, Color color, float width = 1.0f);
  void draw_arc(Vec2 center, float radius, float start_angle, float end_angle, Color color, float width = 1.0f);
  void draw_circle_sector(Vec2 center, float radius, float start_angle, float end_angle, Color color);
  void draw_line(Vec2 from, Vec2 to, Color color, float width = 1.0f);
  // An open polyline whose last point repeats the first is drawn closed, so its join is clean.
  void draw_polyline(std::span<const Vec2> points, Color color, float width = 1.0f,
                     PolylineMode mode = PolylineMode::OPEN);
  // An open line whose width and colour change from point to point (one width and one colour per
  // point, blended along each segment): a streak that narrows and fades as one strip, butt ends.
  void draw_tapered_line(std::span<const Vec2> points, std::span<const float> widths, std::span<const Color> colors);
  void draw_polygon(std::span<const Vec2> points, Color color);
  void draw_polygon(std::span<const Vec2> points, std::span<const Color> colors);
  void draw_rect(Rect2 rect, Color color);
  void draw_rect_lines(Rect2 rect, Color color, float width = 1.0f);
  void draw_rounded_rect(Rect2 rect, float radius, Color color);
  void draw_rounded_rect_lines(Rect2 rect, float radius, Color color, float width = 1.0f);
  void draw_style_box(Rect2 rect, const StyleBox& style);

  // --- images --------------------------------------------------------------------------------------
  void draw_texture(const Texture& texture, Rect2 dest, Color modulate = Color::WHITE);
  void draw_texture_region(const Texture& texture, Rect2 dest, Rect2 source, Color modulate = Color::WHITE);
  // A quad in local coordinates with texture coordinates 0..1, corners clockwise from top-left.
  // `premultiplied` says the texture's colours are already multiplied by alpha.
  void draw_texture_quad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color,
                         bool premultiplied = false);

  // Vector art that keeps its shape from frame to frame: painted once into a texture of `size`
  // pixels under `key` (the caller names kind, size and state in it), then drawn as a quad into
  // `dest`. Without a texture cache it is painted directly, scaled into dest.
  void draw_cached(std::string_view key, Vec2 size, const std::function<void(Canvas&)>& paint, Rect2 dest,
                   Color modulate = Color::WHITE);

  // --- text (needs set_fonts) ---------------------------------------------------------------------
  // One or more lines ("\n" breaks) with the top-left of the first line box at `top_left`.
  void draw_text(std::string_view text, Vec2 top_left, const TextStyle& style);
  // Text laid out inside a box: wrapped to its width if asked, aligned in both directions.
  void draw_text_box(std::string_view text, Rect2 box, const TextStyle& style, HAlign align = HAlign::LEFT,
                     VAlign valign = VAlign::TOP, TextWrap wrap = TextWrap::WORDS);

  // --- queries -------------------------------------------------------------------------------------
  SDL_Renderer* renderer() const { return _renderer; }
  FontChain* fonts() const { return _fonts; }
  TextureCache* texture_cache() const { return _cache; }
  // Number of SDL_RenderGeometry calls since begin_frame.
  int submit_count() const { return _submits; }
  // Vertices and indices waiting in the batch (for tests and statistics).
  const Mesh& pending() const { return _batch; }
  // The local point that lands on a whole screen pixel near p, when the transform only moves things;
  // keeps glyphs crisp. Otherwise p itself.
  Vec2 snap_to_pixel(Vec2 local) const;

private:
  // How the batch goes out: copied (opaque untextured shapes), mixed, or added.
  enum class BatchBlend { COPY, MIX, ADD };

  void _use_texture(SDL_Texture* texture);
  // Gives the shapes batched since _plain_from the white texel and premultiplied colours.
  void _map_plain();
  void _start_rendering();
  // Untextured shapes next; `opaque` ones (no fringe, no alpha) may go out without blending.
  void _use_untextured(bool opaque);
  // Hands the clip that drawing is under now to the renderer, if it is not the one it has.
  void _sync_clip();
  // Cuts what was drawn since _clip_index to the clip it was drawn under (when clips are cut here).
  void _cut_to_clip();
  bool _is_opaque(const SDL_Color* colors, int count) const;
  const Vec2* _to_screen(const Vec2* points, int count);
  SDL_Color _tint(Color c) const { return (c * _modulates.back()).to_sdl(); }
  bool _clipped_out() const { return _clip_empty; }
  int _circle_segments(float radius) const;
  // Appends the outline of a circle arc (local space) to _local.
  void _arc_points(Vec2 center, float radius, float start, float end, int segments);
  // Appends quarter `quarter` (0: from +x toward +y) of a circle, `segments` steps, both ends included.
  void _quarter_points(Vec2 center, float radius, int quarter, int segments);
  void _rounded_rect_points(Rect2 rect, float radius);
  void _apply_clip();

  SDL_Renderer* _renderer = nullptr;
  FontChain* _fonts = nullptr;
  TextureCache* _cache = nullptr;
  float _fringe = 1.0f;

  std::vector<Transform2D> _transforms{Transform2D{}};
  std::vector<Color> _modulates{Color::WHITE};
  struct Clip {
    Rect2 rect;
  };
  std::vector<Clip> _clips;
  bool _clip_empty = false;
  // The clip in whole pixels that drawing is under now, and the one the renderer has.
  struct PixelClip {
    bool on = false;
    SDL_Rect rect{0, 0, 0, 0};
    bool operator==(const PixelClip& o) const {
      return on == o.on && (!on || (rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w && rect.h == o.rect.h));
    }
  };
  PixelClip _wanted_clip;
  // The clip the batch is drawn under: the renderer's scissor, or, where clips are cut on the CPU
  // (accelerated renderers), the one that triangles from _clip_index on get cut to.
  PixelClip _renderer_clip;
  bool _cut_clips = false;
  int _clip_vertex = 0;
  int _clip_index = 0;
  std::vector<int> _clip_scratch;
  std::vector<BlendMode> _blends{BlendMode::MIX};

  Tessellator _tess;
  Mesh _batch;
  SDL_Texture* _batch_texture = nullptr;
  // The white texel of the batch's texture when it is a premultiplied atlas page: shapes drawn
  // while it is set stay in the batch, and from _plain_from on still wait for their texel.
  std::optional<Vec2> _batch_white;
  int _plain_from = -1;
  bool _plain_add = false;
  // The page last drawn from, kept across frames: shapes with no page batched start on it. Only
  // compared with the cache's pages, never drawn from unless still one of them.
  SDL_Texture* _last_page = nullptr;
  // How the untextured batch blends. Opaque shapes that open a batch are copied instead, which
  // spares the rasteriser reading the target back (a full-screen background, for one).
  BatchBlend _batch_blend = BatchBlend::MIX;
  int _submits = 0;
  int _unstarted = 0;                // indices submitted since the renderer was last told to start
  void (*_gl_flush)() = nullptr;     // glFlush when the renderer draws with GL

  // Scratch for outlines: local points, their screen images, colours.
  std::vector<Vec2> _local;
  std::vector<Vec2> _screen;
  std::vector<SDL_Color> _colors;
  std::vector<float> _widths;
};

}  // namespace eng
