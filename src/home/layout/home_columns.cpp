#include "home/layout/home_columns.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas/view.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/wrap_column_layout_group.h"
#include "ui/kit/kit.h"

namespace tresk::home {
namespace {

/// The least share of their size that the events' buttons keep beside the logo before they would
/// rather stand above it.
constexpr float kLogoCost = 0.6f;
/// The least share of their largest size that the events' buttons keep in a row before they would
/// rather begin another, so that every phone, however tall, lays them in the same rows.
constexpr float kRowShare = 0.75f;
/// The least share of its size at which the logo still reads as the logo; smaller, it hides.
constexpr float kLeastLogo = 0.25f;
/// How many times a pass plans again what its plan moved.
constexpr int kRounds = 3;

/// The height of `rows` buttons under `above`, beside `lead` standing as the first of them.
float Rows(Vector2 above, int rows, Vector2 cell, float gap, Vector2 lead) {
  return above.y + std::max(lead.y, cell.y > 0 ? rows * cell.y + (rows - 1) * gap : 0.f);
}

/// The width of `columns` of buttons after `lead`, or of `above` where that is wider.
float Columns(Vector2 above, int columns, Vector2 cell, float gap, Vector2 lead) {
  if (columns < 1) return std::max(above.x, lead.x);
  const float first = lead.x > 0 ? lead.x + gap : 0.f;
  return std::max(above.x, first + columns * cell.x + (columns - 1) * gap);
}

/// Whether a button takes a place in the events' rows: one whose content is hidden, as the super
/// table's out of the player's run, has no size there and leaves no empty place.
bool Shows(const Node& button) {
  return button.ActiveInHierarchy() && Layout::PreferredSize(button, 0) > 0 &&
         Layout::PreferredSize(button, 1) > 0;
}

}  // namespace

float HomeTopLeftBound::Fit(Vector2 room, Vector2 above, int count, Vector2 cell, float gap,
                            Vector2 lead) {
  if (room.x <= 0 || room.y <= 0) return 1;
  const float wide = above.x > room.x ? room.x / above.x : 1.f;
  if (count < 1) cell = {};
  if ((count < 1 && lead.x <= 0) || (count > 0 && (cell.x <= 0 || cell.y <= 0))) return wide;
  float best = 0;
  for (int rows = 1; rows <= std::max(count, 1); ++rows) {
    const int columns = (count + rows - 1) / rows;
    const float width = Columns(above, columns, cell, gap, lead);
    best = std::max(best,
                    std::min({1.f, room.x / width, room.y / Rows(above, rows, cell, gap, lead)}));
  }
  return best;
}

HomeTopLeftBound::Plan HomeTopLeftBound::Arrange(Vector2 room, Vector2 above, int count,
                                                 Vector2 cell, float gap, float unit,
                                                 float smallest, Vector2 lead, float higher,
                                                 const Plan* kept) const {
  room.y -= higher / unit;
  const float best = Fit(room, above, count, cell, gap, lead);
  if (room.x <= 0 || room.y <= 0 || smallest <= 0) return {best, 0, 1};
  const Rect own = place.WorldRect();
  // The logo at its own size, in the middle of its parent, which is scaled about its foot; it bobs
  // within the gap above it.
  const Node emblem = logo.Parent();
  const float shrunk = std::max(emblem.LocalScale().y, 0.001f);
  Rect area = emblem.WorldRect();
  if (slides) {
    const Vector2 moved = slides.AnchoredPosition();
    const Vector2 world = slides.Parent().WorldScale();
    area.x -= moved.x * world.x, area.y -= moved.y * world.y;
  }
  area.y += higher;
  const Vector2 foot = area.At(emblem.Pivot());
  const Rect art =
      Rect::FromCenter(foot + (area.Center() - foot) / shrunk, logo.WorldRect().Size() / shrunk);
  const float top = art.YMax();
  if (top <= below.WorldRect().YMax() + higher || art.y >= own.YMax() || top <= foot.y) {
    return {best, 0, 1};
  }
  // Of the ways that keep the smallest button a finger wide, shrunk a hair under the fit, the one
  // that keeps most of both sizes, the buttons' counted twice: their time chips must stay legible.
  // Where the room leaves none of them a finger wide, they keep the largest size that it leaves,
  // and the logo grows smaller to stand below them.
  const float finger =
      std::min(kit::kFingerPixels / (0.99f * smallest * unit * View::PixelsPerUnit()), best);
  Plan plan{best, 0, 1};
  float most = -1;
  const auto weigh = [&](const Plan& way) {
    const float worth = way.scale / best * way.scale / best * way.logo;
    if (way.scale >= finger && way.logo > 0 && worth > most) {
      most = worth, plan = way, plan.worth = way.scale * way.scale * way.logo;
    }
  };
  if (count < 1) cell = {};
  // The largest size, up to their own, at which `rows` of them fit `width` and the room's height.
  const auto largestIn = [&](int rows, float width) {
    const int columns = (count + rows - 1) / rows;
    return std::min({1.f, width / Columns(above, columns, cell, gap, lead),
                     room.y / Rows(above, rows, cell, gap, lead)});
  };
  // Beside it, at its full size, on a screen wider than a phone's, where the logo leaves room at
  // its side: where they keep most of their size there, that is the way, and of two such ways the
  // one that keeps them larger. On a phone, however tall, they stand above it. Their columns there
  // take as many rows as that size leaves room for.
  const float wall = std::min((art.x - own.x) / unit - kit::kGap, room.x);
  if (wall > 0 && View::WorldRect().width > kReferenceResolution.x + 1 && (!kept || kept->beside)) {
    Plan way{Fit({wall, room.y}, above, count, cell, gap, lead), 1, 1};
    if (kept) {
      way.rows = kept->rows, way.scale = largestIn(way.rows, wall);
    } else {
      for (int rows = std::max(count, 1); rows > 1; --rows) {
        if (largestIn(rows, wall) >= way.scale - 0.0001f) {
          way.rows = rows;
          break;
        }
      }
    }
    way.beside = true;
    if (way.scale >= finger && (kept || way.scale >= kLogoCost * best)) {
      way.worth = 1 + way.scale * way.scale;
      return way;
    }
    if (kept) return {way.scale, way.rows, 1, -1, true};
    weigh(way);
  }
  // Above it, in a number of rows, with the logo shrunk to stand below them: at their largest, at
  // the largest that leaves the logo whole, or where the product of both sizes peaks.
  const float reach = own.YMax() - kit::kGap * unit - foot.y;
  // In as few rows as keep them a finger wide and most of their size: a taller screen gives the
  // logo the room it has over a shorter one, not more rows.
  int fewest = kept ? kept->rows : 0;
  for (int rows = 1; rows <= std::max(count, 1) && fewest == 0; ++rows) {
    if (largestIn(rows, room.x) >= std::max(finger, kRowShare * best)) fewest = rows;
  }
  for (int rows = 1; rows <= std::max(count, 1); ++rows) {
    if (fewest > 0 && rows != fewest) continue;
    const float height = Rows(above, rows, cell, gap, lead) * unit;
    const float largest = largestIn(rows, room.x);
    for (const float scale :
         {largest, (reach - (top - foot.y)) / height, 2 * reach / (3 * height)}) {
      const float at = std::clamp(scale, std::min(finger, largest), largest);
      weigh({at, rows, std::min(1.f, (reach - at * height) / (top - foot.y))});
    }
  }
  return plan;
}

/// What one pass measures, in the place's units but for `own`: the room, the events' buttons, and
/// the other entries that stand beside them.
struct HomeTopLeftBound::Measures {
  /// A world unit in the place's parent's units, and the place's own scale.
  float unit = 1;
  float scale = 1;
  Rect own;
  Vector2 room;
  /// The column of the events' buttons that wraps, and its buttons, each given the room of the
  /// largest: how many show, their gap, and the least side of any.
  Node wrapping;
  Vector2 cell;
  int count = 0;
  float gap = 0;
  float smallest = 0;
  /// What stands above the events' buttons; the other entries as the first of their rows
  /// (`lead`), and one above another at their own sizes (`stack`).
  Vector2 above;
  Vector2 lead;
  Vector2 stack;
};

/// Where the other entries stand: as the first of the events' rows, in the place that their last
/// row leaves free (`trailing`), or else above them.
struct HomeTopLeftBound::Way {
  Plan plan;
  bool first = true;
  bool trailing = false;
};

namespace {

/// The size of an entry `own` in the events' rows, whose buttons take `cell`: it takes a button's
/// height, which holds what hangs under its picture, as their time chips do.
Vector2 InRow(Vector2 own, Vector2 cell) {
  const float fit =
      cell.x > 0 && cell.y > 0 ? std::min({1.f, cell.x / own.x, cell.y / own.y}) : 1.f;
  return Vector2{own.x * fit, std::max(own.y * fit, cell.y)};
}

}  // namespace

void HomeTopLeftBound::LateUpdate() {
  // Measured as this frame shows them, not as the last one did, so that a screen's first frame
  // shows its plan; a plan that moves what it measures is made again.
  for (int round = 0; round < kRounds; ++round) {
    Layout::Flush();
    if (!PlanOnce()) break;
  }
}

bool HomeTopLeftBound::PlanOnce() {
  if (!place || !below || !beside) return false;
  Measures measures = Measure();
  Plan plan;
  bool moved = false;
  if (measures.wrapping) {
    const Way way = PlanWithEvents(measures);
    moved = PlaceEntries(measures, way);
    plan = way.plan;
  } else {
    const Measures& m = measures;
    plan = logo && m.count > 0
               ? Arrange(m.room, m.above, m.count, m.cell, m.gap, m.unit, m.smallest, {})
               : Plan{Fit(m.room, m.above, m.count, m.cell, m.gap), 0, 1};
  }
  return Apply(measures, plan) || moved;
}

HomeTopLeftBound::Measures HomeTopLeftBound::Measure() {
  Measures m;
  m.unit = std::max(place.Parent().WorldScale().y, 0.001f);
  m.scale = std::max(place.LocalScale().y, 0.001f);
  m.own = place.WorldRect();
  float wall = beside.WorldRect().x;
  if (aside) {
    for (const Rect& other : aside()) {
      if (other.y < m.own.YMax() && other.YMax() > m.own.y && other.XMax() > m.own.x) {
        wall = std::min(wall, other.x);
      }
    }
  }
  m.room = {(wall - m.own.x) / m.unit - kit::kGap,
            (m.own.YMax() - below.WorldRect().YMax()) / m.unit - kit::kGap};
  // The entries that wrap are measured at their own size, each given the room of the largest.
  // The other entries, such as the special offer's, stand as the first of their rows, at the
  // place's top left; where nothing wraps, they stand in the place's column.
  for (const Node& entry : place.Children()) {
    if (!entry.ActiveInHierarchy()) continue;
    const auto wrap = entry.Get<WrapColumnLayoutGroup>();
    if (!wrap) continue;
    m.wrapping = entry;
    m.gap = wrap->Spacing();
    for (const Node& button : entry.Children()) {
      if (!Shows(button)) continue;
      ++m.count;
      const Vector2 size{Layout::PreferredSize(button, 0), Layout::PreferredSize(button, 1)};
      m.cell = {std::max(m.cell.x, size.x), std::max(m.cell.y, size.y)};
      const float side = std::min(size.x, size.y);
      if (side > 0 && (m.smallest == 0 || side < m.smallest)) m.smallest = side;
    }
  }
  m.above.x = TakeOutEntries(m);
  for (Lead& one : leading_) {
    if (!one.node || !one.node.ActiveInHierarchy()) continue;
    const Vector2 size = one.size;
    const Vector2 row = InRow(size, m.cell);
    m.lead = {std::max(m.lead.x, row.x), m.lead.y + (m.lead.y > 0 ? m.gap : 0.f) + row.y};
    m.stack = {std::max(m.stack.x, size.x), m.stack.y + (m.stack.y > 0 ? m.gap : 0.f) + size.y};
  }
  return m;
}

float HomeTopLeftBound::TakeOutEntries(const Measures& m) {
  // Those taken out of the column, at their own sizes, and no larger than the events' buttons.
  float above = 0;
  for (const Node& entry : place.Children()) {
    if (!entry.ActiveInHierarchy() || entry == m.wrapping) continue;
    const auto element = entry.Get<LayoutElement>();
    Lead* ours = nullptr;
    for (Lead& one : leading_) {
      if (one.node == entry) ours = &one;
    }
    if (element && element->IgnoreLayout() && !ours) continue;
    if (!m.wrapping) {
      if (element && ours) element->SetIgnoreLayout(false), entry.SetSizeDelta(ours->size);
      above = std::max(above, entry.WorldRect().width / m.unit / m.scale);
      continue;
    }
    if (element) {
      element->SetIgnoreLayout(true);
    } else {
      entry.Add<LayoutElement>().SetIgnoreLayout(true);
    }
    if (!ours) leading_.Add({entry, entry.Size()});
  }
  if (!m.wrapping) leading_.Clear();
  return above;
}

HomeTopLeftBound::Way HomeTopLeftBound::PlanWithEvents(Measures& m) {
  // As the first of the events' rows, or above them where those leave them more of their size.
  Way way;
  Plan& plan = way.plan;
  bool& first = way.first;
  bool& trailing = way.trailing;
  Vector2& above = m.above;
  const Vector2 room = m.room, cell = m.cell, lead = m.lead, stack = m.stack;
  const int count = m.count;
  const float gap = m.gap, unit = m.unit, smallest = m.smallest;
  above.y = (m.own.YMax() - m.wrapping.WorldRect().YMax()) / unit / m.scale;
  const Vector2 over{stack.x, above.y + (stack.y > 0 ? stack.y + kit::kGap : 0.f)};
  const float least = std::min(lead.x, lead.y);
  const float tiniest = least > 0 && (smallest == 0 || least < smallest) ? least : smallest;
  if (logo && (count > 0 || lead.x > 0)) {
    const bool alone = leading_.size() == 1 && stack.x > 0 && count > 0;
    // The way, for the floor and the logo standing `higher`, or, with `kept`, its size for where
    // they stand.
    const auto choose = [&](float higher, const Plan* kept) {
      if (kept) {
        return trailing ? Arrange(room, above, count + 1, cell, gap, unit, tiniest, {}, 0, kept)
               : first  ? Arrange(room, above, count, cell, gap, unit, tiniest, lead, 0, kept)
                        : Arrange(room, over, count, cell, gap, unit, smallest, {}, 0, kept);
      }
      first = true, trailing = false;
      Plan chosen = Arrange(room, above, count, cell, gap, unit, tiniest, lead, higher);
      if (stack.x > 0 && count > 0) {
        const Plan high = Arrange(room, over, count, cell, gap, unit, smallest, {}, higher);
        if (high.worth > chosen.worth) chosen = high, first = false;
      }
      // Or, where it stands alone, at the events' size in the place that the last of their rows
      // leaves free, which keeps the logo the height of a row more on a short phone.
      if (alone) {
        const Plan last = Arrange(room, above, count + 1, cell, gap, unit, tiniest, {}, higher);
        if (!last.beside && last.rows > 0 && last.worth > chosen.worth) {
          chosen = last, first = true, trailing = true;
        }
      }
      return chosen;
    };
    // Planned for the banner that it is planned for, and the buttons sized for the room that it
    // leaves now; where that way would no longer be a finger wide, the room now plans it. The logo
    // keeps its planned size, no larger than the room leaves it, so that it does not grow as the
    // banner comes in after the screen, smaller than the one planned for.
    const float higher = lifted ? lifted() * unit / 2 : 0.f;
    plan = choose(higher, nullptr);
    if (higher != 0) {
      if (plan.worth >= 0) {
        const Plan kept = plan;
        plan = choose(0, &kept);
      }
      if (plan.worth < 0) plan = choose(0, nullptr);
    }
  } else {
    plan = {Fit(room, above, count, cell, gap, lead), 0, 1};
    if (stack.x > 0 && count > 0) {
      const float high = Fit(room, over, count, cell, gap, {});
      if (high > plan.scale) plan = {high, 0, 1}, first = false;
    }
  }
  if (!first) above = over, m.lead = {};
  if (trailing) m.lead = {};
  return way;
}

bool HomeTopLeftBound::PlaceEntries(const Measures& m, const Way& way) {
  bool moved = false;
  // Where it trails them, it stands under the last of them, or at the top of a column of its own.
  Node last;
  for (const Node& button : m.wrapping.Children()) {
    if (Shows(button)) last = button;
  }
  const float local = m.unit * m.scale;
  const Rect whole = m.own;
  float y = 0;
  for (Lead& one : leading_) {
    if (!one.node || !one.node.ActiveInHierarchy()) continue;
    const Vector2 own = one.size;
    const Vector2 size = way.first ? InRow(own, m.cell) : own;
    const Node entry = one.node;
    if (std::abs(size.x - entry.Size().x) > 0.5f || std::abs(size.y - entry.Size().y) > 0.5f) {
      entry.SetSizeDelta(size);
      moved = true;
    }
    entry.SetAnchors(anchor::kTopLeft, anchor::kTopLeft);
    float x = 0;
    if (way.trailing && last) {
      const Rect after = last.WorldRect();
      x = (after.x - whole.x) / local;
      y = (whole.YMax() - after.YMax()) / local;
      if (m.count % way.plan.rows != 0) {
        y += after.height / local + m.gap;
      } else {
        x += after.width / local + m.gap, y = m.above.y;
      }
    }
    entry.SetAnchoredPosition(
        Vector2{x + size.x * entry.Pivot().x, -y - size.y * (1 - entry.Pivot().y)});
    y += size.y + m.gap;
  }
  const auto wrap = m.wrapping.Get<WrapColumnLayoutGroup>();
  Insets padding = wrap->Padding();
  padding.left = m.lead.x > 0 ? m.lead.x + m.gap : 0.f;
  padding.top = way.first || m.stack.y <= 0 ? 0.f : m.stack.y + kit::kGap;
  if (std::abs(padding.left - wrap->Padding().left) > 0.5f ||
      std::abs(padding.top - wrap->Padding().top) > 0.5f) {
    wrap->SetPadding(padding);
    moved = true;
  }
  return moved;
}

bool HomeTopLeftBound::Apply(const Measures& m, const Plan& plan) {
  bool moved = false;
  // Shrunk, a hair under the fit, so that rounding never pushes a button into another column.
  const float fit = plan.scale < 1 ? plan.scale * 0.99f : 1.f;
  if (std::abs(fit - m.scale) > 0.005f) place.SetLocalScale(fit), moved = true;
  // Above the logo they keep to the rows planned; beside it, or alone, they take the height.
  const float height = plan.rows > 0 ? Rows(m.above, plan.rows, m.cell, m.gap, m.lead) + 1
                                     : std::max(m.room.y, 0.f) / place.LocalScale().y;
  if (std::abs(height - place.Size().y) >= 0.5f) kit::place::Fix(place, 1, height), moved = true;
  if (logo && std::abs(logo.Parent().LocalScale().y - plan.logo) > 0.005f) {
    logo.Parent().SetLocalScale(plan.logo);
    moved = true;
  }
  // Measured all the same where it rests, hidden.
  if (logo && logo.ActiveSelf() != (plan.logo >= kLeastLogo)) logo.SetActive(!logo.ActiveSelf());
  return moved;
}

float HomeRightBound::Fit(float room, float height, float smallest, float pixelsPerUnit) {
  const float fit = room > 0 && height > room ? room / height : 1.f;
  const float finger =
      smallest > 0 && pixelsPerUnit > 0 ? kit::kFingerPixels / (smallest * pixelsPerUnit) : 0.f;
  return std::min(1.f, std::max(fit, finger));
}

void HomeRightBound::LateUpdate() {
  if (!place || !above || !floor || !screen) return;
  const Rect own = place.WorldRect();
  const float unit = std::max(place.Parent().WorldScale().y, 0.001f);
  // All is judged at its own size, which its scale, about its right middle, only shrinks.
  const float middle = (own.y + own.YMax()) / 2 / unit + shift_;
  const float height = own.height / unit / scale_;
  const float ceiling = above.WorldRect().y / unit - kit::kGap;
  // What stands lowest in it meets the button only if they share some of the width.
  float left = own.XMax();
  float lowest = own.YMax();
  // And the smallest of its entries, at its own size.
  float smallest = 0;
  for (const Node& child : place.Children()) {
    if (!child.ActiveSelf()) continue;
    const Rect rect = child.WorldRect();
    if (rect.y < lowest) lowest = rect.y, left = own.XMax() - (own.XMax() - rect.x) / scale_;
    const float side = std::min(rect.width, rect.height) / unit / scale_;
    if (side > 0 && (smallest == 0 || side < smallest)) smallest = side;
  }
  const Rect button = floor.WorldRect();
  const float ground = button.XMax() <= left ? screen.WorldRect().y / unit + kit::kMargin
                                             : button.YMax() / unit + kit::kGap;
  // Taller than the room between, it grows smaller.
  const float scale = Fit(ceiling - ground, height, smallest, View::PixelsPerUnit() * unit);
  if (std::abs(scale - scale_) > 0.005f) {
    scale_ = scale;
    place.SetLocalScale(scale_);
  }
  const float half = height * scale_ / 2;
  const float shift =
      std::clamp(middle + half - ceiling, 0.f, std::max(middle - half - ground, 0.f));
  if (std::abs(shift - shift_) < 0.5f) return;
  shift_ = shift;
  kit::place::At(place, anchor::kRight, {offset.x, offset.y - shift_});
}

}  // namespace tresk::home
