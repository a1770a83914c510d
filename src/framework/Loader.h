#pragma once
// Reads text assets of the game's content folder and JSON files of the data
// folder; kept for tools. Failures are logged and give empty results.
#include <string>
#include <string_view>
#include <vector>

#include "framework/Serializer.h"

class Loader {
  public:
    // The text of content/<path>/<fileName> (tried as given, then with ".json"
    // and ".txt"); empty when there is none.
    static std::string LoadTexAsset(const std::string& path, const std::string& fileName);
    // Names (without extension) of the files of a content folder, sorted.
    static std::vector<std::string> GetAllFileNameFrom(const std::string& folderName);
    // The raw text of a file under the data folder.
    static std::string ReadDataFile(const std::string& path);

    template <class T>
    static T Load(const std::string& path, const std::string& fileName) {
        std::string text = LoadTexAsset(path, fileName);
        return text.empty() ? T{} : Serializer::Deserialize<T>(text);
    }
    template <class T>
    static T Load(const std::string& path) {
        std::string text = ReadDataFile(path);
        return text.empty() ? T{} : Serializer::Deserialize<T>(text);
    }
    template <class T>
    static T& Load(const std::string& path, T& obj) {
        std::string text = ReadDataFile(path);
        return text.empty() ? obj : Serializer::Override(text, obj);
    }
};
