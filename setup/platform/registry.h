// The installer's registry: a persistent, file-backed store with the registry's model (root keys,
// keys, string and DWORD values, open versus create, delete). Its file is the TESSETUP_REGISTRY
// setting, else $XDG_CONFIG_HOME/tessetup/registry.reg; a missing file is seeded with the Shell
// Folders and CurrentVersion values of this machine (system_folders.h). Key and value names are
// found without regard to case; every change is saved at once.
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

enum class RootKey { classes_root, current_user, local_machine, users };

const char* root_key_name(RootKey root);  // "HKEY_CURRENT_USER" ...
std::optional<RootKey> root_key_from_name(const std::string& name);

struct RegistryError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TRegistry {
 public:
  explicit TRegistry(RootKey root = RootKey::current_user);

  RootKey root_key;
  // Opens a key below the root ("SOFTWARE\..."), creating it and its parents when can_create is set.
  bool open_key(const std::string& key, bool can_create);
  void close_key();
  bool key_exists(const std::string& key) const;
  bool create_key(const std::string& key);
  bool delete_key(const std::string& key);  // with all its subkeys
  std::string current_path() const;          // full path of the open key, empty when none

  // Values of the open key; "" names the key's default value.
  bool value_exists(const std::string& name) const;
  std::optional<std::string> read_string(const std::string& name) const;
  std::optional<uint32_t> read_dword(const std::string& name) const;
  void write_string(const std::string& name, const std::string& data);  // throws RegistryError without an open key
  void write_dword(const std::string& name, uint32_t data);
  bool delete_value(const std::string& name);
  std::vector<std::string> value_names() const;

 private:
  std::string full_path(const std::string& key) const;
  std::string open_path;
};

// The store's file (for tests and diagnostics).
std::string registry_file();
