/*
 * Keeps the registry in memory as a map of keys and mirrors it to a text file. The TRegistry
 * objects share one store and hold only a root and the path of their open key, so each operation
 * finds the key afresh by path. Changes go to the map first and are then written out as a whole
 * file. The store is loaded on first use, and again when the file name differs from the loaded
 * one.
 */
#include "registry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "ascii_text.h"
#include "system_folders.h"

namespace {

// The dword flag tells which of text and number counts.
struct Value {
  std::string name;
  bool dword = false;
  std::string text;
  uint32_t number = 0;
};

struct Key {
  std::string path;  // full path, spelled as created
  std::vector<Value> values;
  // The pointer leads into the vector and is good only until a value is added or erased.
  Value* find(const std::string& name) {
    for (Value& v : values)
      if (iequals(v.name, name)) return &v;
    return nullptr;
  }
};

// Indexed by the RootKey number, so the order must match that enum.
constexpr const char* root_names[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"};

// Writes line breaks as escapes because the file is read line by line, where a raw one would split
// the value.
std::string quote(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    if (c == '\\' || c == '"') r += '\\', r += c;
    else if (c == '\n') r += "\\n";
    else if (c == '\r') r += "\\r";
    else r += c;
  }
  return r + '"';
}

// Reads a quoted text at s[at]; advances at past it.
bool unquote(const std::string& s, size_t& at, std::string& out) {
  if (at >= s.size() || s[at] != '"') return false;
  out.clear();
  for (++at; at < s.size(); ++at) {
    char c = s[at];
    if (c == '"') {
      ++at;
      return true;
    }
    if (c == '\\' && at + 1 < s.size()) {
      c = s[++at];
      // Reverses quote: n and r give the control characters, and an escaped backslash or quote
      // stands for itself.
      out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    } else {
      out += c;
    }
  }
  // The closing quote was not found, so the caller drops the line.
  return false;
}

class Store {
 public:
  // References to map entries survive later insertions, which load relies on while it adds keys.
  std::map<std::string, Key> keys;  // by lower-case full path

  static Store& current() {
    static Store store;
    const std::string file = registry_file();
    // Comparing names on each access lets a changed setting switch to another file within the same
    // run.
    if (store.file != file) store.load(file);
    return store;
  }

  Key* find(const std::string& path) {
    auto it = keys.find(to_lower(path));
    return it == keys.end() ? nullptr : &it->second;
  }

  // "HKEY_CURRENT_USER\Software\App" makes up to three keys; those already there keep their values
  // and spelling.
  Key& create(const std::string& path) {
    // Parents first, as the registry has no key without its parent.
    for (size_t cut = path.find('\\'); cut != std::string::npos; cut = path.find('\\', cut + 1))
      create_one(path.substr(0, cut));
    return create_one(path);
  }

  void remove(const std::string& path) {
    const std::string low = to_lower(path);
    for (auto it = keys.lower_bound(low); it != keys.end() && it->first.compare(0, low.size(), low) == 0;) {
      // Keys sharing the prefix need not be subkeys: removing "app" also meets "app 2", which
      // sorts before "app\x" and must be stepped over, not end the loop.
      if (it->first.size() == low.size() || it->first[low.size()] == '\\') it = keys.erase(it);
      else ++it;
    }
  }

  // Rewrites the complete file. If the new text cannot be written, it returns before the rename,
  // and the previous file remains.
  void save() const {
    std::string text = "; tessetup registry\n";
    for (const auto& [low, key] : keys) {
      text += "\n[" + key.path + "]\n";
      for (const Value& v : key.values) {
        // The default value, whose name is empty, is written as a bare "@"; a value really named
        // "@" gets quotes and stays distinct.
        text += v.name.empty() ? "@" : quote(v.name);
        if (v.dword) {
          char hex[16];
          std::snprintf(hex, sizeof hex, "%08x", v.number);
          text += "=dword:";
          text += hex;
          text += '\n';
        } else {
          text += '=';
          text += quote(v.text);
          text += '\n';
        }
      }
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    const std::string temp = file + ".new";
    {
      // The inner block ends the stream's life, closing the file before it is renamed.
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out << text;
      if (!out) return;
    }
    std::filesystem::rename(temp, file, ec);
  }

 private:
  std::string file;

  Key& create_one(const std::string& path) {
    Key& k = keys[to_lower(path)];
    // An empty path marks an entry just made by the lookup; an existing one keeps its first
    // spelling.
    if (k.path.empty()) k.path = path;
    return k;
  }

  void load(const std::string& path) {
    // The name is set before seeding, so access to the store through current() during it does not
    // start another load.
    file = path;
    keys.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      seed_registry();
      return;
    }
    Key* key = nullptr;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == ';') continue;
      if (line[0] == '[') {
        // Searching from the end keeps a "]" that belongs to the key name.
        const size_t close = line.rfind(']');
        // After a header without "]" the key is null, and value lines are skipped until the next
        // good header.
        key = close == std::string::npos ? nullptr : &create(line.substr(1, close - 1));
        continue;
      }
      if (!key) continue;
      Value v;
      size_t at = 0;
      if (line[0] == '@') {
        at = 1;
      } else if (!unquote(line, at, v.name)) {
        continue;
      }
      if (at >= line.size() || line[at] != '=') continue;
      ++at;
      if (line.compare(at, 6, "dword:") == 0) {
        v.dword = true;
        v.number = uint32_t(std::strtoul(line.c_str() + at + 6, nullptr, 16));
      } else if (!unquote(line, at, v.text)) {
        continue;
      }
      // If a name occurs twice under a key, the later line wins but keeps the earlier position.
      if (Value* old = key->find(v.name)) *old = v;
      else key->values.push_back(v);
    }
  }
};

}  // namespace

const char* root_key_name(RootKey root) { return root_names[int(root)]; }

// Compares exactly, unlike key and value lookups: "hkey_users" gives nothing.
std::optional<RootKey> root_key_from_name(const std::string& name) {
  for (int i = 0; i < 4; ++i)
    if (name == root_names[i]) return RootKey(i);
  return std::nullopt;
}

std::string registry_file() {
  if (const char* setting = std::getenv("TESSETUP_REGISTRY"); setting && *setting) return setting;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string base = config && *config ? config : home_folder() + "/.config";
  return base + "/tessetup/registry.reg";
}

TRegistry::TRegistry(RootKey root) : root_key(root) {}

// Drops backslashes at both ends, so "\Software\App\" under the current user gives
// "HKEY_CURRENT_USER\Software\App"; an empty key gives the root itself.
std::string TRegistry::full_path(const std::string& key) const {
  std::string k = key;
  while (!k.empty() && k.back() == '\\') k.pop_back();
  while (!k.empty() && k.front() == '\\') k.erase(0, 1);
  return k.empty() ? root_key_name(root_key) : std::string(root_key_name(root_key)) + "\\" + k;
}

bool TRegistry::open_key(const std::string& key, bool can_create) {
  Store& s = Store::current();
  const std::string path = full_path(key);
  // A root can be opened even when the store has no entry for it yet.
  if (path == root_key_name(root_key)) {
    open_path = path;
    return true;
  }
  Key* k = s.find(path);
  if (!k) {
    // A failed open leaves the previously opened key open.
    if (!can_create) return false;
    k = &s.create(path);
    s.save();
  }
  // Takes the stored spelling, which may differ in case from the one asked for.
  open_path = k->path;
  return true;
}

void TRegistry::close_key() { open_path.clear(); }

bool TRegistry::key_exists(const std::string& key) const {
  const std::string path = full_path(key);
  return path == root_key_name(root_key) || Store::current().find(path) != nullptr;
}

// Leaves the open key unchanged, unlike open_key.
bool TRegistry::create_key(const std::string& key) {
  Store& s = Store::current();
  s.create(full_path(key));
  s.save();
  return true;
}

bool TRegistry::delete_key(const std::string& key) {
  Store& s = Store::current();
  const std::string path = full_path(key);
  // A missing key and a root are both refused, so a root can't be emptied by one call.
  if (!s.find(path) || path == root_key_name(root_key)) return false;
  s.remove(path);
  s.save();
  return true;
}

std::string TRegistry::current_path() const { return open_path; }

bool TRegistry::value_exists(const std::string& name) const {
  // Looking the key up by path again means that a key deleted through another object simply reads
  // as missing.
  Key* k = open_path.empty() ? nullptr : Store::current().find(open_path);
  return k && k->find(name);
}

std::optional<std::string> TRegistry::read_string(const std::string& name) const {
  Key* k = open_path.empty() ? nullptr : Store::current().find(open_path);
  const Value* v = k ? k->find(name) : nullptr;
  // A DWORD is not converted to text; the wrong type reads like a missing value.
  if (!v || v->dword) return std::nullopt;
  return v->text;
}

std::optional<uint32_t> TRegistry::read_dword(const std::string& name) const {
  Key* k = open_path.empty() ? nullptr : Store::current().find(open_path);
  const Value* v = k ? k->find(name) : nullptr;
  if (!v || !v->dword) return std::nullopt;
  return v->number;
}

namespace {

// Shared by both writers; replacing a value may also change its type.
void write_value(const std::string& open_path, const Value& value) {
  if (open_path.empty()) throw RegistryError("No key is open");
  Store& s = Store::current();
  // Using create brings the key back if it was deleted while still open.
  Key& k = s.create(open_path);
  if (Value* old = k.find(value.name)) {
    const std::string name = old->name;  // the name keeps its first spelling
    *old = value;
    old->name = name;
  } else {
    k.values.push_back(value);
  }
  s.save();
}

}  // namespace

void TRegistry::write_string(const std::string& name, const std::string& data) {
  write_value(open_path, Value{name, false, data, 0});
}

void TRegistry::write_dword(const std::string& name, uint32_t data) {
  write_value(open_path, Value{name, true, "", data});
}

bool TRegistry::delete_value(const std::string& name) {
  Store& s = Store::current();
  Key* k = open_path.empty() ? nullptr : s.find(open_path);
  if (!k) return false;
  for (auto it = k->values.begin(); it != k->values.end(); ++it) {
    if (iequals(it->name, name)) {
      // Erasing invalidates the iterator, so the loop must end here; names are unique within a
      // key, so no second match is left.
      k->values.erase(it);
      s.save();
      return true;
    }
  }
  return false;
}

// Names come in stored order, with the default value as an empty string; without an open key the
// list is empty.
std::vector<std::string> TRegistry::value_names() const {
  std::vector<std::string> names;
  if (Key* k = open_path.empty() ? nullptr : Store::current().find(open_path))
    for (const Value& v : k->values) names.push_back(v.name);
  return names;
}
