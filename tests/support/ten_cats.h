#pragma once

// The shipped assets with Level1's cat made ten, two rows of five across the bedroom facing every way:
// a crowd for the cats' own costs, while the mouse waits in the other room.

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/temp_folder.h"

namespace scurry::test_support {

/// Copies the shipped assets into `assets` with Level1's cat made ten. Without `sight` their cones
/// are left out (the cones cost most of a cat's frame).
inline void copyAssetsWithTenCats(const TempFolder& assets, bool sight) {
    std::filesystem::copy(SCURRY_SOURCE_DIR "/assets", assets.path(),
                          std::filesystem::copy_options::recursive);
    const auto file = assets.path() / "templates/Level1.json";
    std::ifstream in(file);
    nlohmann::json level = nlohmann::json::parse(in);
    nlohmann::json& children = level["object"]["children"];
    nlohmann::json cat;
    for (auto it = children.begin(); it != children.end(); ++it) {
        if ((*it)["name"] == "Cat") {
            cat = *it;
            children.erase(it);
            break;
        }
    }
    if (!sight) {
        nlohmann::json body = nlohmann::json::array();
        for (const nlohmann::json& child : cat["children"]) {
            if (child["name"] != "View") {
                body.push_back(child);
            }
        }
        cat["children"] = body;
    }
    // x, z, yaw
    const std::array<std::array<double, 3>, 10> spots = {{{-2.4, 2.4, 0},
                                                          {-1.2, 2.4, 90},
                                                          {0, 2.4, 180},
                                                          {1.2, 2.4, -90},
                                                          {2.4, 2.4, 45},
                                                          {-2.4, 3.6, 135},
                                                          {-1.2, 3.6, -45},
                                                          {0, 3.6, -135},
                                                          {1.2, 3.6, 30},
                                                          {2.4, 3.6, -150}}};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        nlohmann::json one = cat;
        one["name"] = "Cat " + std::to_string(i + 1);
        one["position"] = {spots[i][0], 0.75, spots[i][1]};
        one["rotation"] = {0, spots[i][2], 0};
        if (sight) {
            // The cone's mesh is named by its path, which holds the cat's name.
            for (nlohmann::json& child : one["children"]) {
                for (nlohmann::json& component : child["components"]) {
                    if (component["type"] == "FieldOfView") {
                        component["viewMeshFilter"]["object"] =
                            "Level1/" + one["name"].get<std::string>() + "/View/View Mesh";
                    }
                }
            }
        }
        children.push_back(one);
    }
    in.close();
    std::ofstream(file, std::ios::trunc) << level.dump();
}

}  // namespace scurry::test_support
