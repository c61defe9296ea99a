#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/random.h"
#include "data/game_data.h"
#include "game/game_state.h"
#include "game/game_summary.h"
#include "game/save_file.h"
#include "platform/input.h"
#include "saves/save_store.h"
#include "sim/message_sync.h"
#include "sim/messages.h"
#include "sim/options.h"
#include "ui/help/key_list_screen.h"
#include "ui/main_screen/command_buffer.h"
#include "ui/main_screen/flashback.h"
#include "ui/map/animation.h"
#include "ui/map/map_scroller.h"
#include "ui/map/map_view.h"
#include "ui/map/overview_map.h"
#include "ui/pad/prompt_words.h"
#include "ui/sub_game.h"
#include "ui/widgets/input_box.h"
#include "ui/widgets/list_box.h"
#include "ui/widgets/message_box.h"
#include "ui/widgets/rectangle.h"

namespace halvorn::ui {

// The screen on which a game is played: the map view under a five-row message box and a
// status bar, inside a frame. It runs the simulation task on a thread of its own and paces it:
// each tick it either waits after showing something, advances an animation, or takes messages
// through the rendezvous and shows them. Between two exchanges the simulation is blocked; the
// player's commands change the game only through the game state, which keeps them in force
// (orders, hiding the units, side switch, load), and change the options directly.
class MainScreen : public SubGame {
 public:
  // Called with the final result, difficulty and rank when the player asks for the result of
  // a finished game.
  using OnGameOver = std::function<void(int64_t, int64_t, int64_t)>;

  // Frames the scenario's area in the disk's map and sets the game up; everything given must
  // outlive the screen. Its animations are silent: unit moves make no sound. The game is saved
  // in `saves`, automatically at every midnight and when the program ends. The simulation task
  // runs behind `sync`: on a thread of its own, or as a fiber in this one.
  MainScreen(data::GameData& gameData, int selectedScenario, data::ScenarioData& scenarioData,
             int selectedVariant, sim::Options& options, Random& rand, saves::SaveStore& saves,
             OnGameOver onGameOver,
             std::unique_ptr<sim::MessageSync> sync = std::make_unique<sim::ThreadMessageSync>());
  // Ends the simulation task, wherever it waits.
  ~MainScreen() override;
  MainScreen(const MainScreen&) = delete;
  MainScreen& operator=(const MainScreen&) = delete;

  // Quit when the player quits.
  Result<platform::Flow> Update(const platform::Input& input) override;
  void Draw(platform::Image& screen) override;
  // The last update only waited (frozen, or counting idle ticks down), with no animation, view,
  // dialog or command.
  bool StoodStill() const override { return stoodStill_; }
  // Ends the simulation where a save holds the game, then saves it as AUTOSAVE.
  void Exit() override;

  const game::GameState& State() const { return gameState_; }
  const MessageBox& Messages() const { return messageBox_; }
  const MessageBox& StatusBar() const { return statusBar_; }
  const MapView& View() const { return mapView_; }
  data::Side PlayerSide() const { return playerSide_; }
  bool IsGameOver() const { return gameOver_; }
  bool IsFrozen() const { return isFrozen_; }
  bool AreUnitsHidden() const { return areUnitsHidden_; }
  bool IsTurbo() const { return turboMode_; }
  bool IsFastForward() const { return fastForward_; }
  bool HasListBox() const { return listBox_.has_value(); }
  bool HasInputBox() const { return inputBox_.has_value(); }
  bool AsksToReplace() const { return replaceName_.has_value(); }
  bool HasOverviewMap() const { return overviewMap_.has_value(); }
  const OverviewMap* Overview() const { return overviewMap_ ? &*overviewMap_ : nullptr; }
  bool HasFlashback() const { return flashback_.has_value(); }
  const KeyListScreen* KeyList() const { return keyList_ ? &*keyList_ : nullptr; }
  // The game so far, and the messages it took; the seed and the time are left to the caller.
  game::GameSummary Summary() const;

 private:
  // The message loop of one tick: answers continue and shows messages until one ends the tick.
  void takeMessages();
  // Takes and shows one message, and writes a due autosave once the game waits where a save
  // holds it; true when the loop goes on in the same tick.
  bool takeMessage();
  // Takes the messages up to the next point where a save holds the whole game, at once,
  // without waits or animations, frozen or not; nothing when the game waits at one or is over.
  // True when it took any.
  bool reachResumablePoint();
  void startSimulation();
  // Shows one message; true when the loop goes on in the same tick.
  bool showMessage(const sim::Message& message);
  bool showUnitMessage(const sim::MessageFromUnit& message);
  void showMessageFromUnit(const sim::MessageFromUnit& message);
  bool areUnitCoordsVisible(data::UnitCoords xy) const;
  std::string dateTimeString() const;
  void showDateTime();

  // Performs one command of the player; Quit ends the program.
  platform::Flow perform(Command command);
  // Whether a command does anything once the game is over.
  enum class Play { Always, WhileTheGameGoesOn };
  // Whether the game then waits a moment, so that what the command shows can be seen.
  enum class Then { Wait, GoOn };
  // What a command does, and when.
  struct CommandAction {
    void (*run)(MainScreen&);
    Play play;
    Then then;
  };
  static CommandAction actionOf(Command command);
  void toggleFreeze();
  // The status report while the game goes on; once it is over, the final result.
  void showStatusReportOrResults();
  void swapUnitDisplay();
  // Gives the unit at the cursor the order.
  void orderAtCursor(data::OrderType order);
  // Clears the report, and forgets the unit waiting for its objective.
  void dismiss();
  // Clicks and touches move the cursor; held for more than half a second on a unit of the
  // player's they open the order menu. A click or a tap after MOVE or ATTACK from the menu also
  // makes the tile the unit's objective. A drag scrolls the map instead.
  void handlePointer(const platform::Input& input);
  // The tile at a screen point, when the view shows it: moves the cursor there.
  std::optional<data::UnitCoords> pointAt(platform::Point p);
  void moveCursor(int64_t dx, int64_t dy);
  void toggleHideUnits();
  void switchSides();
  // One step faster or slower; the game waits while the new speed is shown.
  void changeGameSpeed(bool faster);
  void setStatus(std::string_view word);

  // Prints the prompt in the words of the device last pressed.
  void printPrompt(Prompt prompt, int row);
  // The prompts on show take the words of the device the player now uses.
  void usePromptWordsOf(const platform::Input& input);
  // The row that shows the prompt, in either device's words.
  std::optional<int> promptRow(Prompt prompt) const;
  // While the units are off the map the continue prompt stays in view: put back on the lowest
  // free row (or the last) when a report or a dialog took its place.
  void keepContinuePromptInView();
  // Where a click was let go in this tick, or else where its first tap began; none without.
  static std::optional<platform::Point> clickOrTap(const platform::Input& input);
  // A click or a tap of this tick landed on the prompt's row.
  bool pointedAtPrompt(const platform::Input& input, Prompt prompt) const;
  // Or on the status bar, which tells how to see the results once the game is over.
  bool pointedAtResults(const platform::Input& input) const;

  std::optional<data::Unit> unitAtCursor() const;
  void showUnitInfo();
  void showGeneralInfo();
  void showCityInfo();
  void showStatusReport();
  void showLastMessageUnit();
  void showOverviewMap();
  void showFlashback();
  // The key list holds the game while it shows, as the overview does.
  void showKeyList();
  // Where the overview map is drawn on the screen.
  platform::DrawOptions overviewPlacement() const;
  // The save or load dialog, or the order menu, whichever is open.
  void updateDialog(const platform::Input& input);
  // The overview map and the flashback: served first while open; true when one was.
  bool updateViews(const platform::Input& input);

  // Clears the message box and finds the player's unit at xy, or reports that there is none.
  std::optional<data::Unit> findFriendlyUnit(data::UnitCoords xy);
  void pickOrder(data::UnitCoords xy);
  // The pad's A: units off the map come back; after a MOVE or ATTACK from the order menu the
  // cursor's tile becomes the objective; otherwise the order menu opens on the cursor's unit.
  void choose();
  // The game goes on, and the unit last ordered took MOVE or ATTACK from the order menu and has
  // no objective yet from the player: a click on a tile, or the pad's A, gives it one.
  bool awaitsObjective() const;
  void orderPicked(const std::string& entry, const data::Unit& unit);
  void tryGiveOrderAtMapCoords(data::MapCoords xy, data::OrderType order);
  void giveOrder(data::OrderType order, data::Unit unit);
  void trySetObjective(data::MapCoords xy);
  void setObjective(data::Unit unit, data::UnitCoords xy);
  // The unit's current record in its side's list.
  const data::Unit& storedUnit(const data::Unit& unit) const;

  // The first step of answering either dialog: closes it; an empty name (Escape) clears the
  // box and ends the answer (false); otherwise shows the name.
  bool chosenSaveName(const std::string& filename);
  void showDiskError(int step);
  game::SaveHeader saveHeader() const;
  void saveGame();
  void showSavePrompt();
  void saveGameToFile(const std::string& filename);
  // Y (or Enter, or the pad's A) replaces the save of the name asked about; N (or Escape, or the
  // pad's B) keeps it.
  void answerReplace(const platform::Input& input);
  void writeSave(const std::string& filename);
  void loadGame();
  void loadGameFromFile(const std::string& filename);
  // Saves the game as AUTOSAVE, without waiting for the disk; a failure is only logged. Only
  // where the game is resumable, or its task has ended.
  void autosave();

  int64_t delayTicks() const { return options_.Speed.DelayTicks(); }
  // Turbo, fast-forward and the way to a save: no waits and no animations.
  bool skipsWaits() const { return turboMode_ || fastForward_ || hurrying_; }
  const data::Data& rules() const { return scenarioData_.Data; }
  int sideColor() const;

  int selectedScenario_;
  const data::Scenario& scenario_;
  data::ScenarioData& scenarioData_;
  data::GameData& gameData_;
  sim::Options& options_;
  saves::SaveStore& saves_;
  OnGameOver onGameOver_;
  MapView mapView_;
  Rectangle topRect_, leftRect_, rightRect_, bottomRect_;
  MessageBox messageBox_;
  MessageBox statusBar_;
  Rectangle separatorRect_;
  std::optional<Flashback> flashback_;
  std::unique_ptr<Animation> animation_;
  int64_t idleTicksLeft_ = 0;
  bool turboMode_ = false;
  bool fastForward_ = false;
  bool hurrying_ = false;     // on the way to a save
  bool autosaveDue_ = false;  // a midnight passed: autosave at the next resumable point
  bool isFrozen_ = false;
  bool stoodStill_ = false;
  bool areUnitsHidden_ = false;
  data::Side playerSide_ = data::kSide0;
  bool padWords_ = false;  // the prompts name the pad's buttons
  MapScroller scroller_;
  std::optional<data::Unit> orderedUnit_;
  bool orderedFromMenu_ = false;
  CommandBuffer commandBuffer_{20};
  std::unique_ptr<sim::MessageSync> sync_;
  game::GameState gameState_;
  bool started_ = false;
  std::optional<OverviewMap> overviewMap_;
  std::optional<KeyListScreen> keyList_;
  bool unitsBackAfterKeyList_ = false;
  // The save dialog's input box, and the list box of the order menu or the load dialog. A
  // choice closes them once the widget's update has returned.
  std::optional<InputBox> inputBox_;
  std::optional<ListBox> listBox_;
  bool closeDialog_ = false;
  // The name of a save that the one asked for would replace, while the player is asked.
  std::optional<std::string> replaceName_;
  std::optional<sim::MessageFromUnit> lastMessageFromUnit_;
  bool gameOver_ = false;
  int64_t messagesTaken_ = 0;
  int64_t unitUpdatesTaken_ = 0;
};

}  // namespace halvorn::ui
