/*
 * Checks the bike roster's looks: that the loaded bikes name eight distinct known styles, and how
 * parsing fills in colours and styles that are missing or malformed.
 */
#include <gtest/gtest.h>

#include <set>

#include "menus/BikeRoster.h"
#include "platform/bicycle/BikeStyle.h"

namespace crank {
namespace {

TEST(RosterLooks, TheShippedBikesAreEightDifferentKindsOfBike) {
  const auto bikes = BikeRoster::load();
  ASSERT_EQ(bikes.size(), 8u);
  std::set<std::string> styles;
  for (const RosterBike& b : bikes) {
    // Comparing the returned name with the requested one catches a lookup that answers with some
    // other style.
    EXPECT_EQ(BikeStyle::named(b.style).name, b.style)
        << b.Name << " names a style the game does not have";
    styles.insert(b.style);
  }
  EXPECT_EQ(styles.size(), 8u);
}

TEST(RosterLooks, MissingKitColoursComeFromTheBikesPaint) {
  std::string error;
  const auto bikes = BikeRoster::fromJson(nlohmann::json::parse(R"({"bikes":[
      {"frameColor": [1, 0, 0], "accentColor": [0, 0, 1], "style": 7},
      {"style": "road", "jerseyColor": [0, 1, 0], "helmetColor": [1, 1, 0], "pantsColor": "red"}]})"), error);
  ASSERT_EQ(bikes.size(), 2u);
  EXPECT_EQ(bikes[0].style, "") << "a style that is not a name is left out";
  // Blue tells the sources apart: the accent has 1 there, the frame colour 0.
  EXPECT_EQ(bikes[0].jerseyColor.b, 1.0f) << "the jersey takes the accent colour";
  EXPECT_EQ(bikes[0].helmetColor.r, 1.0f) << "the helmet takes the frame colour";
  EXPECT_EQ(bikes[1].style, "road");
  EXPECT_EQ(bikes[1].jerseyColor.g, 1.0f);
  EXPECT_EQ(bikes[1].helmetColor.g, 1.0f);
  // Reading the default from a fresh RosterBike keeps its value out of this test.
  EXPECT_EQ(bikes[1].pantsColor.r, RosterBike{}.pantsColor.r) << "a colour that is not a list keeps the default";
}

}  // namespace
}  // namespace crank
