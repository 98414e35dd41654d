/*
 * Swaps a wardrobe between a messy and an organised child object. Enabling finds both by name,
 * resets to messy and listens for mini-game starts; the dress-folding one leads, after a delay, to
 * the organised state. SetMessy() and SetOrganized() are mirror images, so an object added to one
 * needs its counterpart in the other.
 */
#include "game/meta/WardrobeHandler.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "game/meta/ClickableObjects.h"

namespace game {

void WardrobeHandler::OnEnable() {
    for (engine::Transform* child : transform().children()) {
        const std::string& name = child->gameObject().name();
        // The first match wins and the search is case-sensitive; "organi" fits both the
        // "organised" and "organized" spellings.
        if (!_messy && name.find("messy") != std::string::npos) _messy = &child->gameObject();
        if (!_organised && name.find("organi") != std::string::npos)
            _organised = &child->gameObject();
    }
    _miniGameClickableObject = gameObject().GetComponentInChildren<ClickableObjects>(true);
    SetMessy();
    AddEvent<&WardrobeHandler::OnStarted>(EventName::MiniGameStarted);
}

void WardrobeHandler::SetMessy() {
    organized_ = false;
    if (_messy) _messy->SetActive(true);
    if (_organised) _organised->SetActive(false);
    if (_miniGameClickableObject) _miniGameClickableObject->gameObject().SetActive(true);
    // Clearing as well as stopping removes particles still in the air from an earlier tidy-up.
    for (const auto& particles : _particles)
        if (particles)
            particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
}

void WardrobeHandler::OnStarted(ClickableObjects* activity) {
    if (activity &&
        activity->ClickableObjectType() == ClickableObjects::ClickableObjectTypes::FoldDress)
        StartRoutine(OrganizeLater());
}

engine::Routine WardrobeHandler::OrganizeLater() {
    // The wait counts from the mini-game's start event, not from its end.
    co_await engine::Wait(DELAY_AFTER_ANIM);
    SetOrganized();
}

void WardrobeHandler::SetOrganized() {
    organized_ = true;
    if (_messy) _messy->SetActive(false);
    if (_organised) _organised->SetActive(true);
    if (_miniGameClickableObject) _miniGameClickableObject->gameObject().SetActive(false);
    for (const auto& particles : _particles)
        if (particles) particles->Play(true);
}

}  // namespace game
