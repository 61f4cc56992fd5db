#pragma once
// Scenes that play a short part of the game as a player would, to look at the ads in the
// window (screenshots, development). Each opens a real scene and then presses the real
// buttons on a timer; it never fakes a counter:
//   "AdsTourMenu"    the menu, then garage and back to the menu, again and again, until a
//                    house interstitial shows between two menu visits (then it stays);
//   "AdsTourPromo"   the menu's promotion panel ("More games");
//   "AdsTourOptions" the Options panel with "Show ads between screens" turned off, then
//                    the same visits as AdsTourMenu: no ad comes;
//   "AdsTourRefuel"  the open world with a nearly empty tank: the refuel offer beside
//                    the pause button, pressed after 2 s, the rewarded house ad playing;
//   "AdsTourFuelLow" the same, the offer left unpressed;
//   "AdsTourRaces"   the menu, then its Races button: the race menu with its banner.
namespace sp {

class AdTour {
public:
    AdTour() = delete;
    static void Register();
};

}  // namespace sp
