/*
 * Maps extensionless resource paths to JSON files and has the current asset database load them:
 * "Dialog" becomes Resources/Dialog.json.
 */
#include "engine/assets/Resources.h"

#include "engine/assets/AssetDatabase.h"

namespace fp {

Object* Resources::LoadObject(std::string_view path) {
  AssetDatabase& db = AssetDatabase::Current();
  std::string file = "Resources/" + std::string(path) + ".json";
  if (!db.Exists(file)) return nullptr;
  return db.Load(file);
}

std::vector<Object*> Resources::LoadAllObjects(std::string_view folder) {
  AssetDatabase& db = AssetDatabase::Current();
  std::vector<Object*> out;
  std::string dir = "Resources";
  if (!folder.empty()) dir += "/" + std::string(folder);
  // Files that fail to load are left out, so the result can be shorter than the listing.
  for (const std::string& file : db.ListFolder(dir))
    if (Object* o = db.Load(file)) out.push_back(o);
  return out;
}

}  // namespace fp
