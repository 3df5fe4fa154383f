// The per-pick table of selection names (sceneview/picknames.h).
#include "sceneview/picknames.h"

#include <limits>
#include <unordered_map>
#include <vector>

namespace {

// The one table of the process: handle h names objects[h - 1].
struct PickTable {
  std::vector<const void*> objects;
  std::unordered_map<const void*, std::uint32_t> handles;
};

PickTable& Table() {
  static PickTable table;
  return table;
}

}  // namespace

// Both containers are emptied together, since handles start again at 1; a handle from an earlier
// pick no longer names its object.
void COGLPickNames::Begin() {
  Table().objects.clear();
  Table().handles.clear();
}

// The first object gets 1, the next 2, and the first again 1. Zero stands for no object.
std::uint32_t COGLPickNames::Name(const void* object) {
  if (!object) return 0;
  PickTable& t = Table();
  const auto found = t.handles.find(object);
  if (found != t.handles.end()) return found->second;
  if (t.objects.size() >= std::numeric_limits<std::uint32_t>::max() - 1u) return 0;
  t.objects.push_back(object);
  const auto handle = (std::uint32_t)t.objects.size();
  t.handles.emplace(object, handle);
  return handle;
}

const void* COGLPickNames::Object(std::uint32_t name) {
  const PickTable& t = Table();
  if (name == 0 || name > t.objects.size()) return nullptr;
  return t.objects[name - 1];
}

std::uint32_t COGLPickNames::Count() { return (std::uint32_t)Table().objects.size(); }

// A record is count, zmin, zmax, then the names, innermost last. With {1, 50, 60, 7, 2, 40, 45, 3,
// 9} and two hits, 7 is best at depth 50, then 9 at depth 40. On equal depth the later record
// wins.
std::uint32_t NearestPickHit(const std::uint32_t* buffer, std::size_t size, int hits) {
  std::uint32_t best = 0;
  std::uint32_t bestDepth = UINT32_MAX;
  std::size_t at = 0;
  for (int h = 0; h < hits && at + 3 <= size; ++h) {
    const std::uint32_t count = buffer[at];
    const std::uint32_t zmin = buffer[at + 1];
    if (at + 3 + count > size) break;
    if (count > 0 && zmin <= bestDepth) {
      bestDepth = zmin;
      best = buffer[at + 3 + count - 1];
    }
    at += 3 + count;
  }
  return best;
}
