/*
 * Builds the closing scene once and then redraws it each frame from the stored result. The setup
 * step keeps player indexes by rank, the random crowd and the random skyline, so these hold still
 * while only the podium animations advance. Drawing then shows either two score lines for a team
 * game or the podium scene. Without setup no place has a figure, the crowd is empty and the
 * skyline lies flat at zero.
 */
#include "game/world/EndScreen.h"

#include "game/anim/AnimationSet.h"
#include "game/anim/Playback.h"
#include "game/anim/PoseDrawing.h"
#include "game/anim/PoseTransform.h"
#include "game/platform/Random.h"
#include "game/weapons/WorldCamera.h"
#include "game/world/GameWorld.h"

namespace {

const Colour kBlack = makeColour(0, 0, 0, 255);
const Colour kWhite = makeColour(255, 255, 255, 255);

struct PodiumPlace {
    float left, top, right, bottom;  // the block
    // In each row y lies 12 above the block's top, as 268 over 280 for the first place.
    float x, y;                      // where the figure stands
    Colour nameColour;
};

// Ranks 1, 2 and 3.
const PodiumPlace kPlaces[3] = {
    {375, 280, 425, 350, 400, 268, makeColour(0, 0, 200, 200)},
    {325, 300, 400, 350, 350, 288, makeColour(200, 0, 0, 200)},
    {400, 320, 475, 350, 450, 308, makeColour(128, 128, 0, 200)},
};

float skylineHeight() {
    return random(20, 265);
}

}  // namespace

void EndScreen::setup(GameWorld& world) {
    setAnimation(podiumLower[0], kLowerEndgame, AnimationState::kLoop);
    setAnimation(podiumLower[1], kLowerStanding, AnimationState::kLoop);
    setAnimation(podiumLower[2], kLowerStanding, AnimationState::kLoop);
    setAnimation(podiumUpper[0], kUpperWinner, AnimationState::kLoop);
    setAnimation(podiumUpper[1], kUpperLoser, AnimationState::kLoop);
    setAnimation(podiumUpper[2], kUpperLoser, AnimationState::kLoop);

    podiumRanks = {-1, -1, -1};
    for (int i = 0; i < world.soldierCount(); ++i) {
        int rank = world.soldier(i).rank;
        // The first soldier found keeps a place, so a second one with the same rank is passed
        // over.
        if (rank >= 1 && rank <= 3 && podiumRanks[std::size_t(rank - 1)] < 0)
            podiumRanks[std::size_t(rank - 1)] = i;
    }

    crowd.clear();
    // Ten pieces, one head and nine lines, for each soldier beyond the third: five soldiers give
    // 20 pieces, three or fewer give none.
    for (int i = 3; i < world.soldierCount(); ++i) {
        for (int piece = 0; piece < 10; ++piece) {
            CrowdPiece p;
            p.x = random(0, 800);
            p.y = random(320, 600);
            p.head = piece == 0;
            if (!p.head) {
                // The limits grow with y, so lines lower on the screen can be longer: 8 across at
                // y 320, 15 at y 600.
                p.dx = random(-p.y / 40, p.y / 40);
                p.dy = random(-p.y / 80, p.y / 80);
            }
            crowd.push_back(p);
        }
    }

    skyline[0] = skylineHeight();
    for (int i = 1; i < kSkylinePoints; ++i) {
        float h = skyline[std::size_t(i - 1)] + random(-40, 40);
        // Each height is a step of up to 40 from its neighbour; one that leaves 20 to 265 is drawn
        // afresh, not clamped.
        skyline[std::size_t(i)] = h < 20 || h > 265 ? skylineHeight() : h;
    }
}

void EndScreen::draw(GameWorld& world, float dt) {
    if (world.teamGame())
        drawTeamScores(world);
    else
        drawPodium(world, dt);
}

void EndScreen::drawTeamScores(GameWorld& world) {
    WorldCamera& camera = world.camera();
    int blue = world.teamScore(kTeamBlue), red = world.teamScore(kTeamRed);
    bool blueLeads = blue > red;
    const Colour blueColour = makeColour(0, 0, 200, 200), redColour = makeColour(200, 0, 0, 200);
    // The leading team takes the upper line; on a tie blueLeads is false, so red stands on top.
    float blueTop = blueLeads ? 280 : 300, redTop = blueLeads ? 300 : 280;
    camera.drawTextInRect(world.smallBoldFont(), 300, blueTop, 500, blueTop + 20, blueColour, "Blue: %d",
                          blue);
    camera.drawTextInRect(world.smallBoldFont(), 300, redTop, 500, redTop + 20, redColour, "Red: %d", red);
}

void EndScreen::drawPodium(GameWorld& world, float dt) {
    WorldCamera& camera = world.camera();
    for (int i = 0; i + 1 < kSkylinePoints; ++i)
        camera.drawLine(float(40 * i), skyline[std::size_t(i)], float(40 * (i + 1)),
                        skyline[std::size_t(i + 1)], kBlack, kBlack);
    for (const CrowdPiece& p : crowd) {
        if (p.head)
            camera.drawSprite(world.sprites().head, p.x, p.y, 1, 1, 255, 0);
        else
            camera.drawLine(p.x, p.y, p.x + p.dx, p.y + p.dy, kBlack, kBlack);
    }
    // The blocks overlap and later ones cover earlier ones: the second hides the left half of the
    // first below y 300.
    for (const PodiumPlace& place : kPlaces) {
        camera.drawFrame(place.left, place.top, place.right, place.bottom, kBlack);
        camera.fillRect(place.left + 1, place.top + 1, place.right - 1, place.bottom - 1, kWhite);
    }

    // A match of fewer than three soldiers leaves the lower places empty.
    for (std::size_t k = 0; k < 3; ++k) {
        int index = podiumRanks[k];
        // The indexes date from setup, so they are checked against the present soldier count.
        if (index < 0 || index >= world.soldierCount()) continue;
        const Soldier& soldier = world.soldier(index);
        const PodiumPlace& place = kPlaces[k];
        LowerPose lower;
        UpperPose upper;
        advance(world.lowerSet(), podiumLower[k], lower, dt);
        advance(world.upperSet(), podiumUpper[k], upper, dt);
        // Ranks 2 and 3 play the same animations; mirroring sets the third figure apart.
        if (k == 2) {
            mirror(lower);
            mirror(upper);
        }
        translate(lower, place.x, place.y);
        // Read after the lower body is moved into place, so the torso, head and name all hang from
        // its final position.
        Vec2 p = point(lower, LowerPose::kTorsoTop);
        translate(upper, p.x, p.y);
        drawPose(lower, camera, kBlack);
        drawPose(upper, camera, kBlack);
        camera.drawSpriteAt(world.sprites().head, p.x - 4, p.y - 8, 255);
        const Font* font = soldier.viewedHere(world) ? world.smallBoldFont() : world.smallFont();
        camera.drawTextInRect(font, p.x - 12, p.y - 20, p.x + 12, p.y - 12, place.nameColour, "%s",
                              soldier.displayName(world).c_str());
    }
}
