<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>EyeshotMapLayer</name>
    <message>
        <source>Eyeshot Map (Lidar)</source>
        <translation>视野地图 (激光雷达)</translation>
    </message>
    <message>
        <source>Eyeshot Map (Wall)</source>
        <translation>视野地图 (墙)</translation>
    </message>
    <message>
        <source>Eyeshot Map (Bumper)</source>
        <translation>视野地图 (碰撞)</translation>
    </message>
    <message>
        <source>Eyeshot Map (Depth Camera)</source>
        <translation>视野地图 (深度相机)</translation>
    </message>
    <message>
        <source>Eyeshot Map (Sonar)</source>
        <translation>视野地图 (声呐)</translation>
    </message>
    <message>
        <source>Eyeshot Map (Door)</source>
        <translation>视野地图 (门)</translation>
    </message>
</context>
</TS>
