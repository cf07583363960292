<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>InputDestination</name>
    <message>
        <source>Input Destination</source>
        <translation>输入目标点</translation>
    </message>
    <message>
        <source>Please input the goal：</source>
        <translation>请输入目标点：</translation>
    </message>
    <message>
        <source>X：</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y：</source>
        <translation>Y：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Area: %1</source>
        <translation>区域：%1</translation>
    </message>
    <message>
        <source>Width should be at least 0.02 m</source>
        <translation>宽度至少应为 0.02 米</translation>
    </message>
    <message>
        <source>Dangerous Area</source>
        <translation>危险区域</translation>
    </message>
    <message>
        <source>Failed to add dangerous area:%1</source>
        <translation>添加危险区域失败：%1</translation>
    </message>
    <message>
        <source>Failed to update dangerous area:%1</source>
        <translation>更新危险区域失败：%1</translation>
    </message>
    <message>
        <source>Draw
Dangerous Area</source>
        <translation>绘制
危险区域</translation>
    </message>
    <message>
        <source>Select
Dangerous Area</source>
        <translation>选择
危险区域</translation>
    </message>
    <message>
        <source>Erase
Dangerous Area</source>
        <translation>擦除
危险区域</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>变换</translation>
    </message>
    <message>
        <source>Translate, Rotate, Scale</source>
        <translation>平移、旋转、缩放</translation>
    </message>
    <message>
        <source>Clear
Dangerous Area</source>
        <translation>清除
危险区域</translation>
    </message>
    <message>
        <source>rectangle is empty, can not add maintenance area</source>
        <translation>矩形为空，无法添加维护区域</translation>
    </message>
    <message>
        <source>Extra Scheduling Points</source>
        <translation>额外调度点</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The robot refused the change.</source>
        <translation>机器人拒绝了该更改。</translation>
    </message>
    <message>
        <source>Step: %1</source>
        <translation>步骤：%1</translation>
    </message>
    <message>
        <source>add a maintenance area</source>
        <translation>添加维护区域</translation>
    </message>
    <message>
        <source>move maintenance area %1</source>
        <translation>移动维护区域 %1</translation>
    </message>
</context>
<context>
    <name>addDangerousAreaDlg</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>起点：</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>终点：</translation>
    </message>
    <message>
        <source>Length：</source>
        <translation>长度：</translation>
    </message>
    <message>
        <source>Width：</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Type：</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Max Speed:</source>
        <translation>最大速度：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Slop Area</source>
        <translation>斜坡区域</translation>
    </message>
    <message>
        <source>Narrow Corridor Area</source>
        <translation>狭窄走廊区域</translation>
    </message>
    <message>
        <source> m</source>
        <translation> m</translation>
    </message>
    <message>
        <source> m/s</source>
        <translation> m/s</translation>
    </message>
</context>
</TS>
