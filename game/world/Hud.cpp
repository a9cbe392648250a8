/*
 * Draws the match overlay with fixed screen coordinates on an 800 by 600 layout and keeps its
 * timers. A frame runs the panel, the centre message, the scores and the message lines in that
 * order, reading soldiers, fonts and scores from the world. The two timers count down inside the
 * drawing steps, so texts age only while draw is called. Outside team games the score step also
 * writes each soldier's rank, so skipping it would leave old ranks behind.
 */
#include "game/world/Hud.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <vector>

#include "game/platform/Format.h"
#include "game/platform/Renderer.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"

namespace {

const Colour kBarText = makeColour(255, 255, 255, 200);
// Lines of the score table are this far apart.
constexpr int kScoreLineHeight = 14;

// One bar of the player panel: background, foreground from x = 10 to 10 + value, caption.
void drawBar(Renderer& renderer, const Font* font, float top, Colour back, Colour front, float value,
             const std::string& caption) {
    // The background is 100 wide, so the value is both a percentage and a width in pixels: 40
    // fills from x = 10 to 50. It is not clamped here.
    renderer.fillRect(10, top, 110, top + 10, back);
    renderer.fillRect(10, top, 10 + value, top + 10, front);
    renderer.drawTextInRect(font, 10, int(top) + 4, 110, int(top) + 14, kBarText, "%s", caption.c_str());
}

// The attribute makes the compiler check the arguments against the format string, as it does for
// printf.
__attribute__((format(printf, 1, 2))) std::string formatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    return text;
}

}  // namespace

void Hud::addMessage(const std::string& text) {
    // An empty string marks a free line, so adding an empty text leaves its line free for the next
    // message.
    auto empty = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.empty(); });
    if (empty != lines.end()) {
        *empty = text;
    } else {
        // The rotation brings the oldest line to the end, where the new text overwrites it.
        std::rotate(lines.begin(), lines.begin() + 1, lines.end());
        lines.back() = text;
    }
    // One timer serves all lines, so a new message also prolongs the older ones.
    messageTime = kMessageTime;
}

void Hud::setCentreMessage(const std::string& text, float time) {
    centreMessage = text;
    centreTime = time;
}

void Hud::draw(GameWorld& world, float dt) {
    drawPanel(world);
    drawCentreMessage(world, dt);
    drawScores(world);
    drawLines(world, dt);
}

void Hud::drawPanel(GameWorld& world) {
    // The count is tested first, since the viewed soldier can only be looked up when there is one.
    if (world.soldierCount() == 0 || !world.soldier(world.viewedSoldier()).alive) return;
    const Soldier& human = world.soldier(world.viewedSoldier());
    Renderer& renderer = world.camera().renderer();
    const int n = int(human.weapons.size());
    for (int a = 0; a < n; ++a) {
        const Sprite* sprite = world.sprite(human.weapons[std::size_t(a)]->sprite);
        // Skipping leaves a gap rather than shifting the icons, because each position comes from
        // the weapon's index.
        if (sprite == nullptr) continue;
        bool current = a == human.currentWeapon;
        float scale = current ? 1.0f : 0.75f;
        // Icons stand 33 apart around x = 400. With three weapons the integer half width is 49, so
        // they are drawn at 351, 384 and 417.
        renderer.drawSpriteScaled(*sprite, float(a * 33 + 400 - n * 33 / 2), 10, scale, scale,
                                  current ? 255 : 100, 0);
    }

    const Font* font = world.smallFont();
    // Health is a percentage of maxHealth: 50 with a maxHealth of 200 gives 100, used for both the
    // bar and the caption.
    int p = int(human.health * human.maxHealth / 100);
    drawBar(renderer, font, 10, makeColour(100, 0, 0), makeColour(255, 0, 0), float(p),
            formatted("Health: %d%%", p));

    const Weapon* weapon = human.currentWeaponPtr();
    int ammo = weapon != nullptr ? weapon->ammo : 0;
    // A weapon without capacity shows an empty bar rather than a division by zero.
    float ammoValue =
        weapon != nullptr && weapon->capacity > 0 ? float(ammo) * (100.0f / float(weapon->capacity)) : 0;
    // The bar shows the share of the capacity and the caption the plain count: 15 rounds of 30
    // fill half the bar.
    drawBar(renderer, font, 25, makeColour(80, 80, 0), makeColour(150, 150, 0), ammoValue,
            formatted("Ammo: %d", ammo));

    // Fuel moves up into the armour row when there is no armour, so the panel has no hole.
    float fuelTop = 40;
    if (human.armour > 0) {
        drawBar(renderer, font, 40, makeColour(0, 0, 0), makeColour(100, 100, 100), human.armour,
                formatted("Armor: %d%%", int(human.armour)));
        fuelTop = 55;
    }
    if (human.jetFuel > 0)
        drawBar(renderer, font, fuelTop, makeColour(0, 0, 50), makeColour(0, 0, 200), human.jetFuel,
                formatted("Jet Fuel: %d%%", int(human.jetFuel)));
}

void Hud::drawCentreMessage(GameWorld& world, float dt) {
    // An open end question also pauses the countdown, so the message resumes with the time it had
    // left.
    if (centreTime <= 0 || world.endQuestionOpen()) return;
    // Time runs at double speed here: a message set to 100 is gone after 50 units of dt.
    centreTime = std::max(0.0f, centreTime - dt * 2);
    // The remaining time doubles as the alpha, so the text is opaque down to 255 and then fades
    // out. The cap has to come before the cast, since 300 would wrap to 44 in eight bits.
    auto alpha = std::uint8_t(int(std::min(centreTime, 255.0f)));
    world.camera().renderer().drawTextInRect(world.smallFont(), 0, 0, 800, 600, makeColour(0, 0, 0, alpha),
                                             "%s", centreMessage.c_str());
}

void Hud::drawScores(GameWorld& world) {
    Renderer& renderer = world.camera().renderer();
    if (world.teamGame()) {
        const Colour blue = makeColour(0, 0, 200, 200);
        const Colour red = makeColour(200, 0, 0, 200);
        int blueScore = world.teamScore(kTeamBlue), redScore = world.teamScore(kTeamRed);
        // The leading team takes the upper, bold line. On a tie this is false and red stands on
        // top.
        bool blueLeads = blueScore > redScore;
        renderer.drawText(world.smallBoldFont(), 8, 566, blueLeads ? blue : red, "Score: %d/%d",
                          blueLeads ? blueScore : redScore, world.fragLimit());
        renderer.drawText(world.smallFont(), 8, 580, blueLeads ? red : blue, "Score: %d/%d",
                          blueLeads ? redScore : blueScore, world.fragLimit());
        return;
    }
    // Ranks from the bottom: the lowest score (the first among equals) takes the last place and
    // is drawn lowest, so the table grows upward with the leader on top. One stable sort a
    // frame; lines above the top of the screen still rank but are not drawn.
    std::vector<Soldier*> order;
    order.reserve(std::size_t(world.soldierCount()));
    for (int i = 0; i < world.soldierCount(); ++i) order.push_back(&world.soldier(i));
    std::stable_sort(order.begin(), order.end(),
                     [](const Soldier* a, const Soldier* b) { return a->score < b->score; });
    int y = 584;
    int r = int(order.size());
    for (Soldier* s : order) {
        // Set outside the drawing condition, so hidden rows are ranked too. Scores 5, 2, 2 sort to
        // 2, 2, 5 and get ranks 3, 2, 1 at y = 584, 570 and 556.
        s->rank = r--;
        if (!world.arcadeDisplay() && y > -kScoreLineHeight) {
            const Font* font = s->viewedHere(world) ? world.smallBoldFont() : world.smallFont();
            renderer.drawText(font, 8, y, makeColour(0, 0, 0, s->alive ? 200 : 100), "%s: %d",
                              s->displayName(world).c_str(), s->score);
        }
        y -= kScoreLineHeight;
    }
}

void Hud::drawLines(GameWorld& world, float dt) {
    // Runs before the arcade test, so lines expire even while they are not shown. Each expiry
    // drops the top line and moves the others up by one.
    messageTime -= dt;
    if (messageTime < 0) {
        messageTime = kMessageTime;
        std::rotate(lines.begin(), lines.begin() + 1, lines.end());
        lines.back().clear();
    }
    if (world.arcadeDisplay()) return;
    Renderer& renderer = world.camera().renderer();
    for (int i = 0; i < kLineCount; ++i) {
        const std::string& line = lines[std::size_t(i)];
        // A leading # selects the bold font and is not printed itself.
        bool bold = !line.empty() && line[0] == '#';
        renderer.drawText(bold ? world.smallBoldFont() : world.smallFont(), 160, 40 + 14 * i,
                          makeColour(255, 0, 0, 180), "%s", bold ? line.c_str() + 1 : line.c_str());
    }
}
