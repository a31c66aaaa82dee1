/*
 * Attack interface; its protected destructor keeps outside code from deleting an attacker through
 * it.
 */
#pragma once

class IDamagable;

class IAttacker {
 public:
  virtual void Attack(IDamagable& target) = 0;

 protected:
  IAttacker() = default;
  ~IAttacker() = default;
};
